#pragma once
// The lens flare of the light on its own object, for main cameras while enabled. The flare
// lives as long as the component, so its fade carries over a disable.
#include <memory>

#include "platform/engine/core/ScriptBehaviour.h"
#include "render/environment/features/FlareLightData.h"
#include "render/environment/features/SRPLensFlare.h"

namespace Vesk::Rendering {

class LensFareCom : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(LensFareCom, Zemble::ScriptBehaviour)
public:
    SRP::FlareLightData lightData;  // serialised

    SRP::SRPLensFlare* feature() const { return feature_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<SRP::SRPLensFlare> feature_;
};

} // namespace Vesk::Rendering
