#pragma once
// The one pooled vertex list the mesh effects share: a graphic's effects run one after another,
// so one list serves them all without allocating. Main thread only.
#include <optional>
#include <vector>

#include "platform/ui/UIVertex.h"

namespace Takrel {

class UIVertexListPool {
public:
    // The pooled list (the slot becomes empty), or a new empty one. Its contents are whatever
    // the last user left: fill it before use.
    static std::vector<Zemble::UIVertex> Get();
    // Keeps the list when the slot is empty, else drops it.
    static void Release(std::vector<Zemble::UIVertex>&& list);
    static bool HasList() { return slot().has_value(); }

private:
    static std::optional<std::vector<Zemble::UIVertex>>& slot();
};

} // namespace Takrel
