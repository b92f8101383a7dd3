/*
 * Each setter stores a value only when it differs, then notifies the UI components below through
 * Changed, as enabling and disabling also do.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Mathf.h"
#include "platform/ui/UIBehaviour.h"

namespace Zemble {

ZEMBLE_REGISTER_COMPONENT(CanvasGroup, ZEMBLE_FIELD_NAMED("alpha", alpha_), ZEMBLE_FIELD_NAMED("interactable", interactable_),
                          ZEMBLE_FIELD_NAMED("blocksRaycasts", blocksRaycasts_),
                          ZEMBLE_FIELD_NAMED("ignoreParentGroups", ignoreParentGroups_))

void CanvasGroup::SetAlpha(float value) {
    // Clamped before the comparison, so setting 1.5 on a group already at 1 sends no notice.
    value = Mathf::Clamp01(value);
    if (value == alpha_) return;
    alpha_ = value;
    Changed();
}

void CanvasGroup::SetInteractable(bool value) {
    if (value == interactable_) return;
    interactable_ = value;
    Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (value == blocksRaycasts_) return;
    blocksRaycasts_ = value;
    Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (value == ignoreParentGroups_) return;
    ignoreParentGroups_ = value;
    Changed();
}

void CanvasGroup::Changed() {
    // Before the component has awoken, a setter still stores its value but nobody is told.
    if (!gameObject() || !awoken()) return;
    // The targets are gathered first and rechecked before each call, because a handler may destroy
    // components later in the list.
    std::vector<Ref<EventSystems::UIBehaviour>> below;
    for (auto* b : gameObject()->GetComponentsInChildren<EventSystems::UIBehaviour>(true)) below.emplace_back(b);
    for (auto& b : below)
        if (b && b->awoken()) b->OnCanvasGroupChanged();
}

} // namespace Zemble
