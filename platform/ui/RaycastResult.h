#pragma once
// RaycastResult: one object a ray caster found under a screen point, with what the event
// system sorts by (the caster's priorities, sorting order, depth, distance).
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble::EventSystems {

class BaseRaycaster;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;
    float distance = 0.0f;
    // The place among the caster's own results.
    float index = 0.0f;
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;

    bool isValid() const;
    void Clear() { *this = RaycastResult(); }
};

} // namespace Zemble::EventSystems
