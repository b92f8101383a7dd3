#pragma once
// The underwater look for the main camera while enabled. The feature lives as long as the
// component and is reused across enables.
#include <memory>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "render/environment/features/UnderWater.h"

namespace Vesk::Rendering {

class UnderWaterCom : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UnderWaterCom, Zemble::ScriptBehaviour)
public:
    Zemble::Ref<Zemble::Material> material;  // serialised

    SRP::UnderWater* feature() const { return feature_.get(); }

protected:
    // Made once the serialised material is in place.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<SRP::UnderWater> feature_;
};

} // namespace Vesk::Rendering
