#pragma once
// Owns a scene's height-fog feature while enabled and lets other code change its material and
// fog rate at run time. A rate change moves the feature onto a copy of the material, which it
// keeps until the component is disabled.
#include <memory>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "render/environment/daynight/IHightFogMaterial.h"
#include "render/environment/features/HightFog.h"

namespace Vesk::Rendering {

class HightFogCom : public Zemble::ScriptBehaviour, public SimpleDayNight::IHightFogMaterial {
    ZEMBLE_COMPONENT(HightFogCom, Zemble::ScriptBehaviour)
public:
    static int fogRateID();

    Zemble::Ref<Zemble::Material> material;  // serialised

    void SetFogRate(float rate);
    // Back to the material's own rate.
    void ResetFogRate();
    void SetMaterial(Zemble::Material* m) override;

    SRP::HightFog* hightFogFeature() const { return hightFogFeature_.get(); }
    Zemble::Material* fogMaterialInstance() const { return fogMaterialInstance_.get(); }
    float currentFogRate() const { return currentFogRate_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<SRP::HightFog> hightFogFeature_;
    Zemble::Ref<Zemble::Material> fogMaterialInstance_;
    float currentFogRate_ = 0.0f;
};

} // namespace Vesk::Rendering
