/*
 * Ties a part to its owner's list: Awake stores the node AddClickable returns, and OnDestroy uses
 * it to unregister.
 */
#include "ui/Clickable.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Collider.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::Clickable, ZEMBLE_FIELD_NAMED("owner", owner_))

namespace Takrel {

void Clickable::Awake() {
    // Gathered once, so SetClickable does not reach colliders added after Awake.
    for (auto* collider : gameObject()->GetComponents<Zemble::Collider>()) colliders_.emplace_back(collider);
    if (ClickableObject* owner = owner_.get()) {
        ownerNode_ = owner->AddClickable(this);
        hasNode_ = true;
    }
}

void Clickable::OnDestroy() {
    if (ClickableObject* owner = owner_.get(); owner && hasNode_) owner->RemoveClickable(ownerNode_);
    hasNode_ = false;
}

void Clickable::SetClickable(bool on) {
    // Entries whose reference yields null are passed over.
    for (auto& c : colliders_)
        if (auto* collider = c.get()) collider->SetEnabled(on);
}

} // namespace Takrel
