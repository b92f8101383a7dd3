/*
 * Moves a single vertex buffer in and out of one static slot, so that its capacity is reused.
 */
#include "framework/ui/effects/UIVertexListPool.h"

#include <utility>

namespace Takrel {

std::optional<std::vector<Zemble::UIVertex>>& UIVertexListPool::slot() {
    static std::optional<std::vector<Zemble::UIVertex>> list;
    return list;
}

std::vector<Zemble::UIVertex> UIVertexListPool::Get() {
    if (!slot()) return {};
    std::vector<Zemble::UIVertex> list = std::move(*slot());
    // A moved-from optional still counts as filled; without the reset, Release would drop the
    // list.
    slot().reset();
    return list;
}

void UIVertexListPool::Release(std::vector<Zemble::UIVertex>&& list) {
    if (slot()) return;
    slot().emplace(std::move(list));
}

} // namespace Takrel
