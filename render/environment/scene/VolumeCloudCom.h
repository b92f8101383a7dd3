#pragma once
// Volumetric clouds for the main camera inside the box of this object's transform while
// enabled. Each enable after a disable makes a fresh feature (the old one's material is freed).
// In the tools' overlay it shows its box: dim green, full green while its object is selected.
#include <memory>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "render/environment/features/VolumeCloud.h"
#include "render/environment/features/VolumeCloudSettings.h"

namespace Vesk::Rendering {

class VolumeCloudCom : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(VolumeCloudCom, Zemble::ScriptBehaviour)
public:
    Zemble::Ref<SRP::VolumeCloudSettings> settings;  // serialised

    SRP::VolumeCloud* feature() const { return feature_.get(); }
    void DrawOverlay(bool selected);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<SRP::VolumeCloud> feature_;
};

} // namespace Vesk::Rendering
