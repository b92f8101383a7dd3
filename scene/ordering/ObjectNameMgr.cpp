#include "scene/ordering/ObjectNameMgr.h"

#include "platform/engine/core/Object.h"

ObjectNameMgr::ObjectNameMgr() { slotById_.reserve(kRingSize); }

const std::string& ObjectNameMgr::GetObjectName(const Zemble::Object* obj) {
    const int id = obj->GetInstanceID();
    if (auto it = slotById_.find(id); it != slotById_.end()) return names_[it->second];
    const int slot = nextSlot_;
    slotById_.emplace(id, slot);
    names_[slot] = obj->name();
    ++nextSlot_;
    // Wrapping forgets every entry: earlier objects are read again and refill from slot 0.
    if (nextSlot_ > kRingSize - 1) {
        slotById_.clear();
        nextSlot_ = 0;
    }
    return names_[slot];
}
