#pragma once
// A small bubble rising at a randomly varied speed until it passes the water level.
#include "platform/engine/core/ScriptBehaviour.h"

namespace Vesk::Rendering::Environment {

class QzSmallBubbleBehaviour : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(QzSmallBubbleBehaviour, Zemble::ScriptBehaviour)
public:
    float averageUpdrift = 0;
    float waterLevel = 0;
    float updriftOffset = 0;

protected:
    void Start() override;
    void Update() override;
};

} // namespace Vesk::Rendering::Environment
