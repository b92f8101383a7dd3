/*
 * Registers a height-fog feature for main cameras before post-processing and steers the material
 * it draws with: the serialised one at first, then a copy once a different rate is asked for.
 * ResetFogRate also goes through SetFogRate, so the serialised material is read here but not
 * written. Rate and material changes are ignored while there is no feature, as after a disable.
 */
#include "render/environment/scene/HightFogCom.h"

#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/Object.h"
#include "render/pipeline/settings/CameraTag.h"
#include "render/pipeline/frame/Features.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::HightFogCom, ZEMBLE_FIELD(material))

namespace Vesk::Rendering {

int HightFogCom::fogRateID() {
    static const int id = Zemble::Shader::PropertyToID("_FogRate");
    return id;
}

void HightFogCom::OnEnable() {
    if (!hightFogFeature_) hightFogFeature_ = std::make_unique<SRP::HightFog>(material.get());
    SRP::Features::Instance().AddFeature(hightFogFeature_.get(), SRP::CameraTagFlag::MainCamera,
                                         SRP::PassEvent::BeforeRenderingPostProcessing, "HightFog", true);
}

void HightFogCom::OnDisable() {
    if (fogMaterialInstance_) Zemble::Object::Destroy(fogMaterialInstance_.get());
    fogMaterialInstance_ = nullptr;
    // Forgotten with the copy, so the first rate asked after a re-enable is applied.
    currentFogRate_ = 0.0f;
    if (hightFogFeature_) SRP::Features::Instance().RemoveFeature(hightFogFeature_.get());
    hightFogFeature_.reset();
}

void HightFogCom::OnDestroy() {
    if (hightFogFeature_) SRP::Features::Instance().RemoveFeature(hightFogFeature_.get());
    hightFogFeature_.reset();
}

void HightFogCom::SetFogRate(float rate) {
    // An unchanged rate returns early, so callers may repeat the same value every frame.
    if (!hightFogFeature_ || rate == currentFogRate_) return;
    if (!fogMaterialInstance_ && !material) return;  // nothing to copy
    currentFogRate_ = rate;
    if (!fogMaterialInstance_) {
        // Made once and then reused; the feature is switched to the copy before the rate is
        // written to it.
        fogMaterialInstance_ = Zemble::Material::Create(*material);
        hightFogFeature_->material = fogMaterialInstance_;
    }
    fogMaterialInstance_->SetFloat(fogRateID(), rate);
}

void HightFogCom::ResetFogRate() {
    if (!material) return;
    // Rates are written to the copy alone, so the serialised material still gives its own value
    // here.
    SetFogRate(material->GetFloat(fogRateID()));
}

void HightFogCom::SetMaterial(Zemble::Material* m) {
    if (!hightFogFeature_) return;
    material = m;
    if (fogMaterialInstance_) {
        Zemble::Object::Destroy(fogMaterialInstance_.get());
        // The replacement copy keeps the rate in force: after SetFogRate(0.2) it gets 0.2, not the
        // new material's own rate. A null material leaves the feature without one.
        fogMaterialInstance_ = m ? Zemble::Material::Create(*m) : nullptr;
        if (fogMaterialInstance_) fogMaterialInstance_->SetFloat(fogRateID(), currentFogRate_);
        hightFogFeature_->material = fogMaterialInstance_;
    } else {
        hightFogFeature_->material = m;
    }
}

} // namespace Vesk::Rendering
