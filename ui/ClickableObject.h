#pragma once
// The root of a tappable scene object: one click callback and one on/off switch for all of
// its collider-carrying parts (Clickable). The click manager calls TriggerClick.
#include <functional>
#include <list>

#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class Clickable;

class ClickableObject : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ClickableObject, Zemble::ScriptBehaviour)
public:
    using Parts = std::list<Clickable*>;

    void SetClickListener(std::function<void()> callback) { clickListener_ = std::move(callback); }
    void SetClickable(bool on);
    bool clickableEnabled() const { return clickableEnabled_; }
    void TriggerClick();
    Parts::iterator AddClickable(Clickable* part);
    void RemoveClickable(Parts::iterator node);
    size_t partCount() const { return clickables_.size(); }

private:
    Parts clickables_;
    bool clickableEnabled_ = true;
    std::function<void()> clickListener_;
};

} // namespace Takrel
