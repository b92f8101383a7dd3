#pragma once
// The graphics device over CPU memory. Copies, clears and buffer writes change the
// resources' memory. With rasterisation on, it also paints: blits and draws go through the
// shader programs and the rasteriser into the targets (the screen is the back buffer), and a
// don't-care load fills its target with a marker (magenta, far depth) so that a pass that
// wrongly relies on old content shows in the picture.
#include <set>
#include <string>

#include "platform/engine/render/GraphicsDevice.h"
#include "platform/engine/render/Rasterizer.h"

namespace Zemble {

class CpuGraphicsDevice : public GraphicsDevice {
public:
    std::string name() const override { return "CPU"; }
    static constexpr Color kDontCareColor{1, 0, 1, 1};

protected:
    void OnSetRenderTarget(const std::vector<Attachment>& colors, const Attachment* depth) override;
    void OnClear(const std::vector<Attachment>& colors, const Attachment* depth, const RenderCommand& command) override;
    void OnBlit(Texture* source, const Attachment& destination, const RenderCommand& command) override;
    void OnCopyTexture(const Texture& source, Texture& destination, const CopyRegion& region) override;
    void OnDraw(const RenderCommand& command, const DrawInfo& info) override;
    void OnWriteBuffer(ComputeBuffer& buffer, size_t offset, std::span<const uint8_t> bytes) override;
    void OnSetCounter(ComputeBuffer& buffer, uint32_t value) override;
    void OnCopyCounter(const ComputeBuffer& source, ComputeBuffer& destination, int offset) override;

private:
    // The texture an attachment paints into: its own, or the back buffer for the screen.
    Texture* PaintedTexture(const Attachment& a);
    // Where the bound targets' pixels land (colour 0 and the depth attachment, or colour 0's
    // own depth).
    Rasterizer::Target BoundTarget();
    Rasterizer::State BaseState(bool intoTexture) const;
    void LogOnce(const std::string& key, const std::string& message);

    std::set<std::string> logged_;
};

} // namespace Zemble
