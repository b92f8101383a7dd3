#pragma once
// The star field: the shared inward hemisphere on its mesh filter, kept at the main camera.
#include "platform/engine/core/ScriptBehaviour.h"

namespace Vesk::Rendering::Environment {

class QzStars : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(QzStars, Zemble::ScriptBehaviour)
protected:
    void OnEnable() override;
    void Update() override;
};

} // namespace Vesk::Rendering::Environment
