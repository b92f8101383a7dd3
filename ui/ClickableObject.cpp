/*
 * Keeps one on/off state and one click callback for a list of parts. The state is stored as well
 * as passed on, so a part added later starts with the current setting.
 */
#include "ui/ClickableObject.h"

#include "ui/Clickable.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::ClickableObject)

namespace Takrel {

void ClickableObject::SetClickable(bool on) {
    clickableEnabled_ = on;
    for (Clickable* part : clickables_) part->SetClickable(on);
}

void ClickableObject::TriggerClick() {
    if (clickListener_) {
        auto listener = clickListener_;  // the callback may replace itself
        listener();
    }
}

ClickableObject::Parts::iterator ClickableObject::AddClickable(Clickable* part) {
    if (part) part->SetClickable(clickableEnabled_);
    clickables_.push_back(part);
    return std::prev(clickables_.end());
}

// The node must come from AddClickable on this object and be erased only once; list iterators stay
// valid while other parts come and go.
void ClickableObject::RemoveClickable(Parts::iterator node) { clickables_.erase(node); }

} // namespace Takrel
