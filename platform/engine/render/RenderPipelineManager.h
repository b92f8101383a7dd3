#pragma once
// RenderPipelineManager: the engine's render phase. Each frame it makes sure a pipeline
// exists for the active asset and hands it the enabled cameras in depth order; with no
// pipeline or no camera the back buffer is cleared to black. At the frame's end renderers
// learn whether any camera saw them, and culling animators whether their renderers were seen.
#include "platform/engine/render/RenderPipeline.h"

namespace Zemble {

class Camera;
class RenderPipelineAsset;

class RenderPipelineManager {
public:
    // Registers the frame hooks (again after an engine reset). Cameras and the settings call it.
    static void Ensure();
    static RenderPipeline* currentPipeline();
    // The asset changed: the active pipeline is disposed of now.
    static void OnAssetChanged();
    // Renders one camera now (also inside another camera's rendering).
    static void RenderCamera(Camera* camera);
    // The render phase of a frame, and its end.
    static void RenderFrame();
    static void EndFrame();
    // Animators that cull learn whether any renderer of theirs was seen (part of the frame's end).
    static void UpdateAnimatorVisibility();
};

} // namespace Zemble
