#pragma once
// What the event system hands to UI handlers: the base record, and the pointer and axis
// records built on it.
#include "platform/engine/math/Vector2.h"

namespace Zemble {
class GameObject;
}

namespace Zemble::EventSystems {

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used() const { return used_; }
    void Use() { used_ = true; }
    GameObject* selectedObject = nullptr;

private:
    bool used_ = false;
};

class AxisEventData : public BaseEventData {
public:
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

class PointerEventData : public BaseEventData {
public:
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    int clickCount = 0;
    bool dragging = false;
    GameObject* pointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
};

} // namespace Zemble::EventSystems
