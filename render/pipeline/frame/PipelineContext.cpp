/*
 * Switches the context between cameras, pushes its settings into engine-wide state and keeps the
 * materials made per shader. SetCamera derives the camera flags from the tag; ResetCamera drops
 * the camera, light and computed-value state but leaves the tag and those flags as they were. The
 * materials last until DestroyMaterials, which the destructor also runs.
 */
#include "render/pipeline/frame/PipelineContext.h"

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/render/Camera.h"
#include "render/pipeline/frame/Profilings.h"
#include "render/pipeline/frame/RenderBufferAction.h"

namespace Vesk::Rendering::SRP {

PipelineContext::PipelineContext(Zemble::Ref<VeskRenderPipelineAsset> pipelineAsset) : asset(std::move(pipelineAsset)) {}

PipelineContext::~PipelineContext() { DestroyMaterials(); }

void PipelineContext::SetCamera(Zemble::Camera* frameCamera, CameraTag tag) {
    SetCamera(Zemble::Ref<Zemble::Camera>(frameCamera), tag);
}

void PipelineContext::SetCamera(const Zemble::Ref<Zemble::Camera>& frameCamera, CameraTag tag) {
    camera = frameCamera;
    cameraTag = tag;
    isMainCamera = tag == CameraTag::MainCamera;
    isSceneCamera = tag == CameraTag::SceneCamera;
    isUICamera = tag == CameraTag::UICamera;
    isCGCamera = tag == CameraTag::CGCamera;
}

// Settings that read as null are skipped, so their engine switch keeps the value it had.
void PipelineContext::ApplySettings() {
    if (quality) Zemble::Shader::SetGlobalMaximumLOD(int32_t(quality->shaderQuality));
    if (optimizeSetting) RenderBufferAction::SetEnabled(optimizeSetting->useRenderBuffAction);
    if (analyzeSetting) Profilings::SetCurrentLevel(analyzeSetting->profillingLevel);
}

void PipelineContext::ResetCamera() {
    camera = nullptr;
    mainLightIndex = -1;
    additionalLightCount = 0;
    // Otherwise the next camera would take the previous one's planes and matrices as already
    // computed.
    calculatedFlags = CameraCalcedFlag::None;
}

// Callers that pass the same shader share one material, so a property set by one is seen by the
// others. A null shader gives null.
Zemble::Material* PipelineContext::GetOrCreateMaterial(Zemble::Shader* shader) {
    if (!shader) return nullptr;
    const Zemble::Ref<Zemble::Shader> key(shader);
    auto it = materials_.find(key);
    // A material destroyed behind the context's back is made again.
    if (it != materials_.end() && it->second) return it->second.get();
    Zemble::Material* material = Zemble::Material::Create(shader);
    materials_[key] = Zemble::Ref<Zemble::Material>(material);
    return material;
}

void PipelineContext::DestroyMaterials() {
    // Moved out first: a destroyed material's teardown may come back here.
    auto materials = std::move(materials_);
    // A moved-from map has unspecified contents, so it is emptied explicitly.
    materials_.clear();
    for (auto& [shader, material] : materials) {
        if (material) Zemble::Object::DestroyImmediate(material.get());
    }
    camera = nullptr;
}

} // namespace Vesk::Rendering::SRP
