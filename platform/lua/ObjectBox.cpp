#include "platform/lua/ObjectBox.h"

namespace ZLua {

void* CastBox(const ObjectBox* box, TypeId target) {
    void* p = box->Object();
    if (!p) return nullptr;
    for (const ClassInfo* c = box->cls; c; c = c->base) {
        if (c->type == target) return p;
        if (!c->upcast) return nullptr;
        p = c->upcast(p);
    }
    return nullptr;
}

bool IsA(const ClassInfo* cls, TypeId target) {
    for (const ClassInfo* c = cls; c; c = c->base) {
        if (c->type == target) return true;
    }
    return false;
}

} // namespace ZLua
