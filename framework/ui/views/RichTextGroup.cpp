/*
 * Ties the shared rich-text code to FlowLayoutGroup and to one pool for the whole class; the
 * static calls set, clear and count the same pool that the base reaches through ClassPool.
 */
#include "framework/ui/views/RichTextGroup.h"

#include "framework/ui/views/FlowLayoutGroup.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::RichTextGroup)

namespace Takrel {

RichTextBase::Pool& RichTextGroup::ClassWidePool() {
    static Pool* pool = new Pool(); // kept to the end of the process, past static teardown
    return *pool;
}

void RichTextGroup::SetPool(Zemble::Transform* poolTransform, std::function<void(Zemble::GameObject*)> backPoolCallback) {
    ClassWidePool().Set(poolTransform, std::move(backPoolCallback));
}

void RichTextGroup::ClearPool() { ClassWidePool().Clear(); }

std::size_t RichTextGroup::PooledCount() {
    const Pool& pool = ClassWidePool();
    // Counts cache entries, including objects destroyed elsewhere that TakeFromPool has not yet
    // skipped.
    return static_cast<std::size_t>(pool.TextItemCacheCount + pool.NewLineCacheCount);
}

FlowLayoutBase* RichTextGroup::FindFlowLayout() { return GetComponent<FlowLayoutGroup>(); }

} // namespace Takrel
