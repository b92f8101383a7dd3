#pragma once
// A finger on the screen, and the gesture record that every gesture handler receives.
#include "platform/engine/math/Vector2.h"

namespace Zemble {
class GameObject;
}

namespace Fingertip::Touch {

class Finger {
public:
    virtual ~Finger() = default;
    int fingerIndex = 0;
    int touchCount = 0;
    Zemble::Vector2 startPosition;
    Zemble::Vector2 position;
    Zemble::Vector2 deltaPosition;
    float actionTime = 0;
    float deltaTime = 0;
    Zemble::GameObject* pickedObject = nullptr;
};

class Gesture : public Finger {
public:
    float swipeLength = 0;
    Zemble::Vector2 swipeVector;
    float deltaPinch = 0;
    float twistAngle = 0;
    bool isOverGui = false;
};

} // namespace Fingertip::Touch
