#pragma once
// One of EffectControl's handler lists as a multicast event, for callers that add and remove
// by delegate identity (the scripts' += and -=). The list itself keeps handlers by id, so the
// event remembers which id each delegate got; entries the effect has already raised or dropped
// are forgotten on the next add or remove.
#include <utility>
#include <vector>

#include "platform/engine/base/Delegate.h"

namespace Takrel {

class EffectControl;

class EffectControlEvent {
public:
    using DelegateType = Zemble::Delegate<void()>;
    enum class List { Finish, Fadeout };

    EffectControlEvent(EffectControl& owner, List list) : owner_(&owner), list_(list) {}
    // Bound to its owner's lists: never copied with another component's state.
    EffectControlEvent(const EffectControlEvent&) = delete;
    EffectControlEvent& operator=(const EffectControlEvent&) = delete;

    void Add(const DelegateType& handler);
    // Removes the latest added handler equal to this one that is still waiting; none: nothing.
    void Remove(const DelegateType& handler);
    // Handlers added through this event that are still waiting.
    size_t Count();

private:
    void Prune();

    EffectControl* owner_;
    List list_;
    std::vector<std::pair<DelegateType, int>> added_;
};

} // namespace Takrel
