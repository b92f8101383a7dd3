#pragma once
// The graphics device over CPU memory. Copies, clears and buffer writes change the
// resources' memory; blits and draws are recorded in the frame log only, until a rasteriser
// paints them.
#include "platform/engine/render/GraphicsDevice.h"

namespace Zemble {

class CpuGraphicsDevice : public GraphicsDevice {
public:
    std::string name() const override { return "CPU"; }

protected:
    void OnClear(const std::vector<Attachment>& colors, const Attachment* depth, const RenderCommand& command) override;
    void OnBlit(Texture* source, const Attachment& destination, const RenderCommand& command) override;
    void OnCopyTexture(const Texture& source, Texture& destination, const CopyRegion& region) override;
    void OnDraw(const RenderCommand& command, const DrawInfo& info) override;
    void OnWriteBuffer(ComputeBuffer& buffer, size_t offset, std::span<const uint8_t> bytes) override;
    void OnSetCounter(ComputeBuffer& buffer, uint32_t value) override;
    void OnCopyCounter(const ComputeBuffer& source, ComputeBuffer& destination, int offset) override;
};

} // namespace Zemble
