/*
 * Keeps the member list of one group free of duplicates and dead entries. Adding and removing
 * first drop the dead, so a new object at a reused address is not taken for the old one.
 */
#include "ui/OverrideOrderGroupItem.h"

#include <algorithm>

namespace {

// Null for a member that is no engine object; such a member counts as alive until Remove is
// called.
std::shared_ptr<Zemble::ObjectLife> LifeOf(IOverrideOrder* member) {
    auto* object = dynamic_cast<Zemble::Object*>(member);
    return object ? object->life() : nullptr;
}

} // namespace

bool OverrideOrderGroupItem::Contains(IOverrideOrder* member) const {
    // A dead member's address may be a new object's: only live entries count.
    return std::any_of(members.begin(), members.end(), [member](const Member& m) { return m.order == member && m.alive(); });
}

bool OverrideOrderGroupItem::Add(IOverrideOrder* member) {
    DropDead();
    if (Contains(member)) return false;
    members.push_back({member, LifeOf(member)});
    return true;
}

bool OverrideOrderGroupItem::Remove(IOverrideOrder* member) {
    DropDead();
    auto it = std::find_if(members.begin(), members.end(), [member](const Member& m) { return m.order == member; });
    if (it == members.end()) return false;
    members.erase(it);
    return true;
}

bool OverrideOrderGroupItem::DropDead() {
    return std::erase_if(members, [](const Member& m) { return !m.alive(); }) > 0;
}
