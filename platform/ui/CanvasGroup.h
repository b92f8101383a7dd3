#pragma once
// CanvasGroup: alpha, interaction and ray-cast blocking for everything below it; groups multiply
// down the tree unless one ignores its parents. A change tells the UI components below.
#include "platform/engine/core/Behaviour.h"
#include "platform/ui/RectTransform.h"

namespace Zemble {

class CanvasGroup : public Behaviour {
    ZEMBLE_COMPONENT(CanvasGroup, Behaviour)
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float value);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value);

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;

protected:
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    void Changed();
};

} // namespace Zemble
