#pragma once
// A render target in CPU memory: colour levels (each mip its own memory) and, with depth
// bits, a depth-stencil plane. Memory exists between Create and Release. The temporary pool
// hands out textures by descriptor and frees those unused for a few frames.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets/Texture.h"
#include "platform/engine/render/RenderTextureDescriptor.h"

namespace Zemble {

class RenderTexture : public Texture {
public:
    // Raises ArgumentException for a bad descriptor (sizes, samples, depth bits, volume
    // depth of a cube or 2D texture).
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);
    // SetName in the name's own storage: a pooled texture renamed every frame keeps it.
    void Rename(std::string_view name) { AssignName(name); }
    RenderTexture(int width, int height, int depthBits, RenderTextureFormat format = RenderTextureFormat::Default);
    std::string TypeName() const override { return "RenderTexture"; }

    // A hint for devices that size textures in powers of two; the CPU device ignores it.
    bool isPowerOfTwo = false;

    const RenderTextureDescriptor& descriptor() const { return descriptor_; }
    RenderTextureFormat format() const { return descriptor_.colorFormat; }
    int depth() const { return descriptor_.depthBufferBits; }
    int volumeDepth() const { return descriptor_.volumeDepth; }
    int antiAliasing() const { return descriptor_.msaaSamples; }
    bool enableRandomWrite() const { return descriptor_.enableRandomWrite; }

    // Allocates the memory (true when it already exists).
    bool Create();
    void Release();
    bool IsCreated() const { return created_; }
    // Released after it was created (and not created again): reading it is a fault, where a
    // texture never created is simply created on first use.
    bool wasReleased() const { return released_; }
    // The content becomes undefined (the memory stays).
    void DiscardContents();
    // Whether the content is what was last written: false after DiscardContents or a
    // don't-care store. The graphics device keeps it.
    bool contentDefined() const { return contentDefined_; }
    void SetContentDefined(bool defined) { contentDefined_ = defined; }
    bool isTemporary() const { return temporary_; }

    bool hasDepth() const { return !depthPlane_.empty(); }
    // Depth and stencil of (x, y, slice); ArgumentException outside.
    float LoadDepth(int x, int y, int slice = 0) const;
    uint8_t LoadStencil(int x, int y, int slice = 0) const;
    void StoreDepthStencil(int x, int y, float depth, uint8_t stencil, int slice = 0);
    // Every depth texel of a slice.
    void FillDepthStencil(float depth, uint8_t stencil, int slice = 0);
    // The depth-stencil texels of a slice (8 bytes each: float depth, stencil byte), for the
    // rasteriser: the depth plane, or level 0 of a depth format. Empty without depth.
    std::span<uint8_t> DepthStencilBytes(int slice = 0);

    static TexelLayout LayoutOf(RenderTextureFormat format);
    static bool IsDepthFormat(RenderTextureFormat format) {
        return format == RenderTextureFormat::Depth || format == RenderTextureFormat::Shadowmap;
    }

    // The temporary pool.
    static RenderTexture* GetTemporary(const RenderTextureDescriptor& descriptor);
    static RenderTexture* GetTemporary(int width, int height, int depthBits = 0, RenderTextureFormat format = RenderTextureFormat::Default);
    // A second release, or releasing a texture not from the pool, logs an error and changes
    // nothing.
    static void ReleaseTemporary(RenderTexture* texture);
    // Handed out / waiting in the pool.
    static int temporaryLiveCount();
    static int temporaryPooledCount();
    // Frees pooled textures unused for kFramesUnusedBeforeFree frames (also done by every
    // pool call).
    static void SweepTemporaries();
    static constexpr int kFramesUnusedBeforeFree = 5;

protected:
    void OnDestroyObject() override;

private:
    static void Validate(const RenderTextureDescriptor& d);
    size_t DepthOffset(int x, int y, int slice) const;
    // The depth plane's fills wait like the colour levels' (see Texture::Settle).
    void SettleDepth() const {
        if (pendingDepth_.waiting()) SettleDepthSlow();
    }
    void SettleDepthSlow() const;

    RenderTextureDescriptor descriptor_;
    bool created_ = false;
    bool released_ = false;
    bool contentDefined_ = true;
    bool temporary_ = false;
    bool pooled_ = false;
    int lastUsedFrame_ = 0;
    std::vector<uint8_t> depthPlane_;
    PendingFills pendingDepth_;
};

} // namespace Zemble
