#include "platform/engine/render/CpuGraphicsDevice.h"

#include <cstring>

namespace Zemble {

namespace {

// The slices an attachment covers: its face or slice, or all with slice -1.
template <class F>
void ForSlices(const RenderTexture& rt, const RenderTargetIdentifier& id, F&& f) {
    int slices = rt.MipSlices(id.mipLevel);
    if (id.cubeFace != CubemapFace::Unknown) return f(int(id.cubeFace));
    if (id.depthSlice < 0) {
        for (int s = 0; s < slices; ++s) f(s);
        return;
    }
    f(id.depthSlice);
}

} // namespace

void CpuGraphicsDevice::OnClear(const std::vector<Attachment>& colors, const Attachment* depth, const RenderCommand& c) {
    for (const Attachment& a : colors) {
        auto* rt = dynamic_cast<RenderTexture*>(a.texture.get());
        if (!rt || !rt->IsCreated()) continue;
        ForSlices(*rt, a.id, [&](int slice) {
            if (RenderTexture::IsDepthFormat(rt->format())) {
                if (c.clearDepth) rt->FillDepthStencil(c.clearDepthValue, 0, slice);
                return;
            }
            if (c.clearColor) rt->FillSlice(c.clearColorValue, slice, a.id.mipLevel);
            if (c.clearDepth && rt->hasDepth() && a.id.mipLevel == 0) rt->FillDepthStencil(c.clearDepthValue, 0, slice);
        });
    }
    if (depth && c.clearDepth) {
        auto* rt = dynamic_cast<RenderTexture*>(depth->texture.get());
        if (!rt || !rt->IsCreated() || !(rt->hasDepth() || RenderTexture::IsDepthFormat(rt->format()))) return;
        ForSlices(*rt, depth->id, [&](int slice) { rt->FillDepthStencil(c.clearDepthValue, 0, slice); });
    }
}

void CpuGraphicsDevice::OnBlit(Texture*, const Attachment&, const RenderCommand&) {}

void CpuGraphicsDevice::OnCopyTexture(const Texture& src, Texture& dst, const CopyRegion& r) {
    // Texel by texel through four floats, so any two formats copy into each other.
    if (src.texelLayout() == dst.texelLayout()) {
        size_t texel = TexelFormat::BytesPerTexel(src.texelLayout());
        auto from = src.LevelBytes(r.srcMip);
        auto to = dst.MutableLevelBytes(r.dstMip);
        int sw = src.MipWidth(r.srcMip), sh = src.MipHeight(r.srcMip);
        int dw = dst.MipWidth(r.dstMip), dh = dst.MipHeight(r.dstMip);
        for (int y = 0; y < r.height; ++y) {
            size_t s = ((size_t(r.srcSlice) * size_t(sh) + size_t(r.srcY + y)) * size_t(sw) + size_t(r.srcX)) * texel;
            size_t d = ((size_t(r.dstSlice) * size_t(dh) + size_t(r.dstY + y)) * size_t(dw) + size_t(r.dstX)) * texel;
            std::memcpy(to.data() + d, from.data() + s, size_t(r.width) * texel);
        }
        return;
    }
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            dst.StoreTexel(r.dstX + x, r.dstY + y, src.LoadTexel(r.srcX + x, r.srcY + y, r.srcSlice, r.srcMip), r.dstSlice, r.dstMip);
}

void CpuGraphicsDevice::OnDraw(const RenderCommand&, const DrawInfo&) {}

void CpuGraphicsDevice::OnWriteBuffer(ComputeBuffer& buffer, size_t offset, std::span<const uint8_t> bytes) {
    buffer.WriteBytes(offset, bytes.data(), bytes.size());
}

void CpuGraphicsDevice::OnSetCounter(ComputeBuffer& buffer, uint32_t value) { buffer.SetCounterValue(value); }

void CpuGraphicsDevice::OnCopyCounter(const ComputeBuffer& source, ComputeBuffer& destination, int offset) {
    ComputeBuffer::CopyCount(source, destination, offset);
}

} // namespace Zemble
