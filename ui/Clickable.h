#pragma once
// One collider-carrying part of a tappable object. It registers with its owner when it is
// created (an owner set later does not register it) and unregisters when destroyed; the
// owner's switch turns its own colliders on and off.
#include <vector>

#include "ui/ClickableObject.h"
#include "ui/IClickTarget.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {
class Collider;
}

namespace Takrel {

class Clickable : public Zemble::ScriptBehaviour, public IClickTarget {
    ZEMBLE_COMPONENT(Clickable, Zemble::ScriptBehaviour)
public:
    ClickableObject* Owner() const { return owner_.get(); }
    void SetOwner(ClickableObject* owner) { owner_ = owner; }
    void SetClickable(bool on);
    bool HasClickOwner() const override { return static_cast<bool>(owner_); }
    void TriggerOwnerClick() override {
        if (ClickableObject* owner = owner_.get()) owner->TriggerClick();
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Zemble::Ref<ClickableObject> owner_;
    std::vector<Zemble::Ref<Zemble::Collider>> colliders_;
    ClickableObject::Parts::iterator ownerNode_{};
    bool hasNode_ = false;
};

} // namespace Takrel
