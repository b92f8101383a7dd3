#include "ui/OverrideOrderGroupItem.h"

#include <algorithm>

bool OverrideOrderGroupItem::Contains(IOverrideOrder* member) const {
    return std::find(members.begin(), members.end(), member) != members.end();
}

bool OverrideOrderGroupItem::Add(IOverrideOrder* member) {
    if (Contains(member)) return false;
    members.push_back(member);
    return true;
}

bool OverrideOrderGroupItem::Remove(IOverrideOrder* member) {
    auto it = std::find(members.begin(), members.end(), member);
    if (it == members.end()) return false;
    members.erase(it);
    return true;
}
