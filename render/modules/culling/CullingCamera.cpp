/*
 * Chooses the culling camera afresh on each call from the context and the play state, so nothing
 * is cached when play starts or stops.
 */
#include "render/modules/culling/CullingCamera.h"

#include "platform/engine/core/Application.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP::Culling {

bool CullingCamera::UsesMainCamera(const PipelineContext& context) {
    return context.isSceneCamera && Zemble::Application::isPlaying() && Cameras::GetMainCamera() != nullptr;
}

Zemble::Camera* CullingCamera::Get(const PipelineContext& context) {
    // Callers must handle a null result.
    return UsesMainCamera(context) ? Cameras::GetMainCamera() : context.camera.get();
}

} // namespace Vesk::Rendering::SRP::Culling
