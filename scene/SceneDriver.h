#pragma once
// SceneDriver: the scene driver for scenes opened on their own. It takes its templates from the
// editor-side loader, which this build does not have, so only its panels appear; inside a
// running game (a game root exists) it removes itself.
#include <vector>

#include "platform/engine/math/Vector2.h"
#include "scene/RuntimeSceneDriver.h"

namespace Takrel {

class SceneDriver : public RuntimeSceneDriver {
    ZEMBLE_COMPONENT(SceneDriver, RuntimeSceneDriver)
public:
    // Kept for the object templates that set them; nothing reads them without a character.
    float cameraFieldOfView = 40;
    float cameraAngleX = 30;
    float cameraAngleY = -5;
    float cameraDistance = 13;
    float reserved1 = 0, reserved2 = 0, reserved3 = 0, reserved4 = 0;
    std::vector<Zemble::Vector2> heldKeys = std::vector<Zemble::Vector2>(4);
    bool flag1 = false, flag2 = false;

protected:
    void Awake() override;
};

} // namespace Takrel
