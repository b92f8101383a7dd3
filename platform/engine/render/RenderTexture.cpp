/*
 * Allocates, frees and accesses the memory of render textures, and runs the pool of temporaries.
 * The constructor only checks the descriptor; texels appear in Create and go in Release. Depth
 * sits in the colour levels for a depth format and otherwise in a separate plane, so the depth
 * methods test the format first. Fills of that plane are queued and must be settled before its
 * bytes are touched. A temporary moves between the live and pooled lists, and sweeps driven by the
 * frame count destroy those left waiting.
 */
#include "platform/engine/render/RenderTexture.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/render/FrameLog.h"

namespace Zemble {

namespace {

// A temporary is listed in live while handed out and in pooled while it waits for reuse.
struct Pool {
    std::vector<Ref<RenderTexture>> live;
    std::vector<Ref<RenderTexture>> pooled;
};
Pool& ThePool() {
    static Pool pool;
    return pool;
}

// Empty handles are dropped along with the given texture, so passing nullptr just purges the dead
// entries.
void Forget(std::vector<Ref<RenderTexture>>& list, const RenderTexture* texture) {
    std::erase_if(list, [texture](const Ref<RenderTexture>& r) { return !r || r.get() == texture; });
}

} // namespace

void RenderTexture::Validate(const RenderTextureDescriptor& d) {
    if (d.width <= 0 || d.height <= 0) throw ArgumentException("RenderTexture size must be positive");
    if (d.width > 16384 || d.height > 16384) throw ArgumentException("RenderTexture size is larger than 16384");
    if (d.depthBufferBits != 0 && d.depthBufferBits != 16 && d.depthBufferBits != 24 && d.depthBufferBits != 32)
        throw ArgumentException("RenderTexture depth bits must be 0, 16, 24 or 32");
    if (d.msaaSamples != 1 && d.msaaSamples != 2 && d.msaaSamples != 4 && d.msaaSamples != 8)
        throw ArgumentException("RenderTexture samples must be 1, 2, 4 or 8");
    if (d.volumeDepth < 1 || d.volumeDepth > 2048) throw ArgumentException("RenderTexture volume depth must be 1..2048");
    switch (d.dimension) {
    case TextureDimension::Tex2D:
    case TextureDimension::Tex2DArray:
    case TextureDimension::Tex3D: break;
    case TextureDimension::Cube:
        if (d.width != d.height) throw ArgumentException("A cube RenderTexture must be square");
        break;
    default: throw ArgumentException("RenderTexture dimension " + std::to_string(int(d.dimension)) + " is not supported");
    }
    if (d.useMipMap && d.msaaSamples > 1) throw ArgumentException("A multisampled RenderTexture can not have mips");
    // Called for its exception alone: a format without a texel layout is refused here, before any
    // memory is asked for.
    LayoutOf(d.colorFormat);
}

TexelLayout RenderTexture::LayoutOf(RenderTextureFormat format) {
    switch (format) {
    case RenderTextureFormat::ARGB32:
    case RenderTextureFormat::Default: return TexelLayout::RGBA8;
    case RenderTextureFormat::Depth:
    case RenderTextureFormat::Shadowmap: return TexelLayout::DepthStencil;
    case RenderTextureFormat::ARGBHalf:
    case RenderTextureFormat::DefaultHDR: return TexelLayout::RGBAHalf;
    case RenderTextureFormat::RGB565: return TexelLayout::RGB565;
    case RenderTextureFormat::ARGBFloat: return TexelLayout::RGBAFloat;
    case RenderTextureFormat::RGFloat: return TexelLayout::RGFloat;
    case RenderTextureFormat::RGHalf: return TexelLayout::RGHalf;
    case RenderTextureFormat::RFloat: return TexelLayout::RFloat;
    case RenderTextureFormat::RHalf: return TexelLayout::RHalf;
    case RenderTextureFormat::R8: return TexelLayout::R8;
    case RenderTextureFormat::RGB111110Float: return TexelLayout::RG11B10Float;
    case RenderTextureFormat::R16: return TexelLayout::R16;
    default: break;  // formats the CPU device has no texel layout for
    }
    throw ArgumentException("RenderTexture format " + std::to_string(int(format)) + " is not supported");
}

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor) : descriptor_(descriptor) {
    // Set before validation, so a cube or 2D texture with volumeDepth 0 is accepted as one slice,
    // while an array or volume with 0 is refused.
    if (descriptor_.dimension == TextureDimension::Cube) descriptor_.volumeDepth = 1;
    if (descriptor_.dimension == TextureDimension::Tex2D) descriptor_.volumeDepth = 1;
    Validate(descriptor_);
    width_ = descriptor_.width;
    height_ = descriptor_.height;
    dimension_ = descriptor_.dimension;
    layout_ = LayoutOf(descriptor_.colorFormat);
    mipmapCount_ = 1;
}

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : RenderTexture(RenderTextureDescriptor(width, height, format, depthBits)) {}

bool RenderTexture::Create() {
    if (created_) return true;
    const auto& d = descriptor_;
    // A cube keeps its six faces as slices, which is why volumeDepth can stay 1 for it.
    int slices = d.dimension == TextureDimension::Cube ? 6 : d.volumeDepth;
    bool volume = d.dimension == TextureDimension::Tex3D;
    int mips = 1;
    if (d.useMipMap) {
        int full = FullMipCount(d.width, d.height, volume ? slices : 1);
        // A positive request is capped at the full chain, and zero or less takes all of it: with a
        // full chain of 9 levels, 12 gives 9, 4 gives 4 and -1 gives 9.
        mips = d.mipCount > 0 ? std::min(d.mipCount, full) : full;
    }
    AllocateTexels(LayoutOf(d.colorFormat), d.width, d.height, slices, mips, volume);
    // The plane below is made anew with zeroes, so a fill still queued for an earlier one must not
    // be written over it.
    pendingDepth_.Drop();
    // A depth format gets no plane, since its colour texels already are the depth. Otherwise the
    // plane has 8 bytes a texel: 64x32 with one slice takes 16384 bytes.
    if (d.depthBufferBits > 0 && !IsDepthFormat(d.colorFormat))
        depthPlane_.assign(size_t(d.width) * size_t(d.height) * size_t(slices) * TexelFormat::BytesPerTexel(TexelLayout::DepthStencil), 0);
    created_ = true;
    released_ = false;
    contentDefined_ = true;
    return true;
}

void RenderTexture::Release() {
    // Set only if there was memory to release, so a texture that was never created does not read
    // as released.
    if (created_) released_ = true;
    FreeTexels();
    pendingDepth_.Drop();
    depthPlane_.clear();
    // clear() alone keeps the vector's capacity; this asks for the memory itself to be given back.
    depthPlane_.shrink_to_fit();
    created_ = false;
}

void RenderTexture::DiscardContents() { contentDefined_ = false; }

void RenderTexture::SettleDepthSlow() const {
    pendingDepth_.Settle([this](const PendingFills::Fill& fill) {
        // Logically const: the depth texels read the same before and after.
        auto& plane = const_cast<std::vector<uint8_t>&>(depthPlane_);
        const size_t count = size_t(width_) * size_t(height_);
        // A fill covers one whole slice, found by its byte offset: in a 4x4 texture slice 2 starts
        // at 2 * 16 * 8 = 256.
        TexelFormat::Fill(plane.data() + size_t(fill.slice) * count * 8, fill.texel.data(), 8, count);
    });
}

size_t RenderTexture::DepthOffset(int x, int y, int slice) const {
    // The slice count comes from the plane's real size, so a cube's six faces pass although
    // volumeDepth is 1. An empty plane gives 0 slices and every texel is refused.
    int slices = int(depthPlane_.size() / (size_t(width_) * size_t(height_) * 8));
    if (x < 0 || y < 0 || slice < 0 || x >= width_ || y >= height_ || slice >= slices)
        throw ArgumentException("Depth texel is outside the RenderTexture");
    // Slices, then rows, then texels: at 4x2, texel (1, 1) of slice 1 is number (1 * 2 + 1) * 4 +
    // 1 = 13, so byte 104.
    return ((size_t(slice) * size_t(height_) + size_t(y)) * size_t(width_) + size_t(x)) * 8;
}

float RenderTexture::LoadDepth(int x, int y, int slice) const {
    // Must come before the test for an empty plane, because a depth format never has one and would
    // be reported as lacking depth.
    if (IsDepthFormat(descriptor_.colorFormat)) return LoadTexel(x, y, slice).r;
    if (depthPlane_.empty()) throw ArgumentException("RenderTexture has no depth");
    SettleDepth();
    return TexelFormat::Load(TexelLayout::DepthStencil, depthPlane_.data() + DepthOffset(x, y, slice)).r;
}

uint8_t RenderTexture::LoadStencil(int x, int y, int slice) const {
    if (IsDepthFormat(descriptor_.colorFormat)) return uint8_t(LoadTexel(x, y, slice).g);
    if (depthPlane_.empty()) throw ArgumentException("RenderTexture has no depth");
    SettleDepth();
    // The stencil byte follows the four bytes of the float depth. In a depth format the same value
    // is read from the green channel instead.
    return depthPlane_[DepthOffset(x, y, slice) + 4];
}

void RenderTexture::StoreDepthStencil(int x, int y, float depth, uint8_t stencil, int slice) {
    Color value(depth, float(stencil), 0, 1);
    if (IsDepthFormat(descriptor_.colorFormat)) return StoreTexel(x, y, value, slice);
    if (depthPlane_.empty()) throw ArgumentException("RenderTexture has no depth");
    // Earlier fills have to land first; one settled after this store would wipe the new texel.
    SettleDepth();
    TexelFormat::Store(TexelLayout::DepthStencil, depthPlane_.data() + DepthOffset(x, y, slice), value);
}

// Unlike the single-texel methods this returns an empty span, rather than throwing, when there is
// no depth or no such slice. The span points into the texture's own memory, so it must not be used
// after Release.
std::span<uint8_t> RenderTexture::DepthStencilBytes(int slice) {
    size_t plane = size_t(width_) * size_t(height_) * 8;
    std::span<uint8_t> bytes;
    if (IsDepthFormat(descriptor_.colorFormat)) {
        if (!hasTexels()) return {};
        bytes = MutableLevelBytes(0);
    } else {
        // The caller writes through the span unseen, so nothing may be left queued that would
        // later overwrite its work.
        SettleDepth();
        bytes = depthPlane_;
    }
    // The whole slice has to fit: a 4x4 plane of 128 bytes has slice 0, but slice 1 would need 256
    // and gives an empty span.
    if (slice < 0 || plane == 0 || (size_t(slice) + 1) * plane > bytes.size()) return {};
    return bytes.subspan(size_t(slice) * plane, plane);
}

void RenderTexture::FillDepthStencil(float depth, uint8_t stencil, int slice) {
    Color value(depth, float(stencil), 0, 1);
    if (IsDepthFormat(descriptor_.colorFormat)) return FillSlice(value, slice, 0);
    if (depthPlane_.empty()) throw ArgumentException("RenderTexture has no depth");
    DepthOffset(0, 0, slice);  // checks the slice
    // The texel is encoded now and only queued. Its bytes reach the plane when a later read, store
    // or span request settles the depth.
    PendingFills::Fill fill;
    fill.slice = slice;
    TexelFormat::Store(TexelLayout::DepthStencil, fill.texel.data(), value);
    pendingDepth_.Add(fill);
}

void RenderTexture::OnDestroyObject() {
    // Leaving both lists first keeps a temporary that is destroyed directly from being handed out
    // again.
    Forget(ThePool().live, this);
    Forget(ThePool().pooled, this);
    Release();
}

RenderTexture* RenderTexture::GetTemporary(const RenderTextureDescriptor& descriptor) {
    // Runs before the search, so a texture whose time is up is destroyed rather than reused.
    SweepTemporaries();
    Pool& pool = ThePool();
    RenderTexture* texture = nullptr;
    for (auto it = pool.pooled.begin(); it != pool.pooled.end(); ++it) {
        // The first equal descriptor wins. The texture keeps its memory, its name and whatever its
        // last user drew, since nothing here clears it.
        if (*it && (*it)->descriptor_ == descriptor) {
            texture = it->get();
            pool.pooled.erase(it);
            break;
        }
    }
    if (!texture) {
        texture = Object::Create<RenderTexture>(descriptor);
        texture->temporary_ = true;
        texture->SetName("TempBuffer " + std::to_string(texture->GetInstanceID()) + " " + std::to_string(descriptor.width) + "x" +
                         std::to_string(descriptor.height));
        texture->Create();
    }
    texture->pooled_ = false;
    texture->lastUsedFrame_ = Time::frameCount();
    pool.live.push_back(Ref<RenderTexture>(texture));
    return texture;
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBits, RenderTextureFormat format) {
    return GetTemporary(RenderTextureDescriptor(width, height, format, depthBits));
}

// Returns a temporary to the pool without freeing its memory. Null is ignored.
void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    if (!texture) return;
    std::string problem;
    if (!texture->temporary_) problem = "Attempting to release RenderTexture that was not gotten as a temporary buffer";
    else if (texture->pooled_) problem = "Attempting to release a temporary RenderTexture twice";
    if (!problem.empty()) {
        Debug::LogError(problem + " (" + texture->name() + ")");
        FrameLog::instance().RecordError(texture->name(), texture->GetInstanceID(), problem);
        return;
    }
    Pool& pool = ThePool();
    Forget(pool.live, texture);
    texture->pooled_ = true;
    // The unused time counts from the release, not from when the texture was handed out, so the
    // sweep below can not free this one in the same frame.
    texture->lastUsedFrame_ = Time::frameCount();
    pool.pooled.push_back(Ref<RenderTexture>(texture));
    SweepTemporaries();
}

int RenderTexture::temporaryLiveCount() {
    Forget(ThePool().live, nullptr);
    return int(ThePool().live.size());
}

int RenderTexture::temporaryPooledCount() {
    SweepTemporaries();
    return int(ThePool().pooled.size());
}

void RenderTexture::SweepTemporaries() {
    Pool& pool = ThePool();
    int now = Time::frameCount();
    // Destruction is put off until the loop is over, because OnDestroyObject erases from this same
    // list and would upset the iteration.
    std::vector<RenderTexture*> expired;
    for (auto& r : pool.pooled)
        if (r && now - r->lastUsedFrame_ >= kFramesUnusedBeforeFree) expired.push_back(r.get());
    Forget(pool.pooled, nullptr);
    // With a limit of 5, a texture released in frame 10 survives sweeps through frame 14 and goes
    // at the first one from frame 15 on.
    for (RenderTexture* t : expired) {
        Forget(pool.pooled, t);
        Object::DestroyImmediate(t);
    }
}

} // namespace Zemble
