#pragma once
// Switches on the blurred snapshot of the frame for the camera on its own object while enabled.
// Without a camera there it does nothing; each enable after a disable makes a fresh feature.
#include <memory>

#include "platform/engine/core/ScriptBehaviour.h"
#include "render/environment/features/Snapshot.h"

namespace Vesk::Rendering {

class SnapshotCom : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(SnapshotCom, Zemble::ScriptBehaviour)
public:
    SRP::Snapshot* feature() const { return feature_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<SRP::Snapshot> feature_;
};

} // namespace Vesk::Rendering
