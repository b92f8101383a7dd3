#pragma once
// Object names cached by instance id in a fixed ring, so that repeated reads of one object's
// name give the same string without making a new one. The order-group tables key by these.
#include <array>
#include <string>
#include <unordered_map>

#include "framework/core/Singleton.h"

namespace Zemble {
class Object;
}

class ObjectNameMgr : public Takrel::Singleton<ObjectNameMgr> {
public:
    static constexpr int kRingSize = 8192;

    ObjectNameMgr();
    // The name recorded when the object was first asked for; an object renamed since keeps its
    // first name until a wrap of the ring drops its entry. `obj` must not be null.
    const std::string& GetObjectName(const Zemble::Object* obj);

private:
    std::unordered_map<int, int> slotById_;
    std::array<std::string, kRingSize> names_;
    int nextSlot_ = 0;
};
