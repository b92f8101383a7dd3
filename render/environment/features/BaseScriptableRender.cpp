/*
 * Puts an asset-defined feature into Features and takes it out again when it is disabled or
 * destroyed.
 */
#include "render/environment/features/BaseScriptableRender.h"

#include "render/pipeline/frame/Features.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"

namespace Vesk::Rendering::SRP {

void BaseScriptableRender::Register() {
    Features& features = Features::Instance();
    // Removing first makes a repeated call replace the old entry, so edited tags or pass event
    // take effect without a duplicate.
    features.RemoveFeature(this);
    features.AddFeature(this, cameraTagFlag, passEvent, isExecuteInEditMode, nullptr);
}

void BaseScriptableRender::OnDisable() { Features::Instance().RemoveFeature(this); }

void BaseScriptableRender::OnDestroyObject() {
    VeskRenderPipelineAsset::ForgetRenderFeatureEverywhere(this);
    Zemble::ScriptableObject::OnDestroyObject();
}

} // namespace Vesk::Rendering::SRP
