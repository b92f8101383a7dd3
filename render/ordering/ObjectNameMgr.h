#pragma once
// Object names cached by instance id in a fixed ring, so that repeated reads of one object's
// name give the same string without making a new one. The order-group tables key by these.
#include <array>
#include <string>
#include <unordered_map>

#include "framework/core/Singleton.h"
#include "platform/engine/core/Object.h"

class ObjectNameMgr : public Takrel::Singleton<ObjectNameMgr> {
public:
    static constexpr int kRingSize = 8192;

    ObjectNameMgr();
    // The name recorded when the object was first asked for; an object renamed since keeps its
    // first name until a wrap of the ring drops its entry. `obj` must not be null.
    // The hit is inline: order groups ask for names of the same objects every frame.
    const std::string& GetObjectName(const Zemble::Object* obj) {
        const int id = obj->GetInstanceID();
        if (auto it = slotById_.find(id); it != slotById_.end()) return names_[static_cast<size_t>(it->second)];
        return Record(id, obj);
    }

private:
    const std::string& Record(int id, const Zemble::Object* obj);

    std::unordered_map<int, int> slotById_;
    std::array<std::string, kRingSize> names_;
    int nextSlot_ = 0;
};
