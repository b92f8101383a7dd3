#pragma once
// The sun disc and the volumetric light for the main camera while enabled, from the scene's
// sun and volume-light objects; it also makes that sun the volume-light system's. The
// features live as long as the component and are reused across enables.
#include <memory>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "render/environment/features/Sun.h"
#include "render/environment/features/VolumLight.h"
#include "render/environment/sky/QzSunObject.h"
#include "render/environment/sky/QzVolumLightObject.h"

namespace Vesk::Rendering {

class VolumeLightStartup : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(VolumeLightStartup, Zemble::ScriptBehaviour)
public:
    Zemble::Ref<Environment::QzSunObject> sunObject;                // serialised
    Zemble::Ref<Environment::QzVolumLightObject> volumLightObject;  // serialised

    SRP::Sun* sun() const { return sun_.get(); }
    SRP::VolumLight* volumLight() const { return volumLight_.get(); }

protected:
    // Made once the serialised objects are in place.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<SRP::Sun> sun_;
    std::unique_ptr<SRP::VolumLight> volumLight_;
};

} // namespace Vesk::Rendering
