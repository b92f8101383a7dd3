#pragma once
// The process-wide switch of render-buffer load and store actions. The pipeline context sets it
// from the optimisation settings each frame; the render target reads it.
namespace Vesk::Rendering::SRP {

class RenderBufferAction {
public:
    static bool enabled() { return enabled_; }
    static void SetEnabled(bool on) { enabled_ = on; }

private:
    static inline bool enabled_ = false;
};

} // namespace Vesk::Rendering::SRP
