/*
 * Translates delegate identity into the integer ids that the owner's handler lists use. Each
 * operation first drops the pairs whose id the owner no longer holds, so matching and counting see
 * only waiting handlers.
 */
#include "actors/components/EffectControlEvent.h"

#include <algorithm>

#include "actors/components/EffectControl.h"

namespace Takrel {

void EffectControlEvent::Prune() {
    std::erase_if(added_, [this](const auto& entry) { return !owner_->HasHandler(entry.second); });
}

void EffectControlEvent::Add(const DelegateType& handler) {
    Prune();
    // Tested before wrapping, because a lambda around an empty delegate would make a non-empty
    // function.
    if (!handler) return;
    std::function<void()> call = [handler] { handler(); };
    const int id = list_ == List::Finish ? owner_->AddFinishHandler(std::move(call)) : owner_->AddFadeoutHandler(std::move(call));
    added_.emplace_back(handler, id);
}

void EffectControlEvent::Remove(const DelegateType& handler) {
    Prune();
    for (auto it = added_.rbegin(); it != added_.rend(); ++it) {
        if (!(it->first == handler)) continue;
        if (list_ == List::Finish) owner_->RemoveFinishHandler(it->second);
        else owner_->RemoveFadeoutHandler(it->second);
        // A reverse iterator's base() lies one past its element, so next(it).base() points at the
        // matched pair.
        added_.erase(std::next(it).base());
        return;
    }
}

size_t EffectControlEvent::Count() {
    Prune();
    return added_.size();
}

} // namespace Takrel
