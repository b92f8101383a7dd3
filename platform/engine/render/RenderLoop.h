#pragma once
// RenderLoop: the frame and camera events a pipeline raises around its work, for components
// to listen to. Beginning a camera makes it Camera::current() until its end.
#include <functional>
#include <vector>

namespace Zemble {

class Camera;
class RenderContext;

class RenderLoop {
public:
    using FrameListener = std::function<void(RenderContext&, const std::vector<Camera*>&)>;
    using CameraListener = std::function<void(RenderContext&, Camera*)>;

    static int AddBeginFrameRendering(FrameListener listener);
    static int AddEndFrameRendering(FrameListener listener);
    static int AddBeginCameraRendering(CameraListener listener);
    static int AddEndCameraRendering(CameraListener listener);
    static void RemoveListener(int handle);

    // Raised by pipelines.
    static void BeginFrameRendering(RenderContext& context, const std::vector<Camera*>& cameras);
    static void EndFrameRendering(RenderContext& context, const std::vector<Camera*>& cameras);
    static void BeginCameraRendering(RenderContext& context, Camera* camera);
    static void EndCameraRendering(RenderContext& context, Camera* camera);

    static void Reset();
};

} // namespace Zemble
