#include "render/ordering/ObjectNameMgr.h"

#include "platform/engine/core/Object.h"

ObjectNameMgr::ObjectNameMgr() { slotById_.reserve(kRingSize); }

const std::string& ObjectNameMgr::Record(int id, const Zemble::Object* obj) {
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
