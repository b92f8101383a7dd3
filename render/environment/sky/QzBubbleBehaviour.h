#pragma once
// An underwater bubble: rises, sheds small bubbles from a template on its first frames, and
// goes once above the water level.
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "render/environment/sky/QzSmallBubbleBehaviour.h"

namespace Vesk::Rendering::Environment {

class QzBubbleBehaviour : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(QzBubbleBehaviour, Zemble::ScriptBehaviour)
public:
    float averageUpdrift = 0;
    float waterLevel = 0;
    Zemble::Ref<Zemble::GameObject> smallBubble;
    int spawnedCount = 0;
    int spawnLimit = 0;
    Zemble::Ref<QzSmallBubbleBehaviour> smallBubbleComponent;

    void SpawnSmallBubble();

protected:
    void Start() override;
    void Update() override;
};

} // namespace Vesk::Rendering::Environment
