#pragma once
// Two height-fog passes for the main camera, one before and one after transparents, each with
// its own material. The features live as long as the component and are reused across enables.
#include <memory>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "render/environment/features/HightFog.h"

namespace Vesk::Rendering {

class HightFogStartup : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(HightFogStartup, Zemble::ScriptBehaviour)
public:
    Zemble::Ref<Zemble::Material> material1, material2;  // serialised

    SRP::HightFog* first() const { return first_.get(); }
    SRP::HightFog* second() const { return second_.get(); }

protected:
    // Made once the serialised materials are in place.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<SRP::HightFog> first_, second_;
};

} // namespace Vesk::Rendering
