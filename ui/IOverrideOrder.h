#pragma once
// A member of a sorting-order override group: something drawn outside its canvas's batch that
// must still sort in hierarchy order among the canvas's pieces.

namespace Zemble {
class GameObject;
}

class IOverrideOrder {
public:
    virtual ~IOverrideOrder() = default;
    // The member's game object; null once destroyed.
    virtual Zemble::GameObject* GetTarget() = 0;
    // Applies order (never above maxOrder) and reports in used how many extra order values the
    // member took beyond order.
    virtual void SetOverrideOrder(int order, int interval, int maxOrder, int& used) = 0;
};
