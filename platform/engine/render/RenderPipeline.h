#pragma once
// RenderPipeline: renders the frame's cameras. The engine creates one from the active
// pipeline asset when it first renders, and disposes of it when the asset changes.
#include <vector>

namespace Zemble {

class Camera;
class RenderContext;

class RenderPipeline {
public:
    virtual ~RenderPipeline() = default;
    // The enabled cameras, in depth order (or one camera rendered by hand).
    virtual void Render(RenderContext& context, const std::vector<Camera*>& cameras) = 0;
    void Dispose() {
        if (disposed_) return;
        disposed_ = true;
        OnDispose();
    }
    bool disposed() const { return disposed_; }

protected:
    virtual void OnDispose() {}

private:
    bool disposed_ = false;
};

} // namespace Zemble
