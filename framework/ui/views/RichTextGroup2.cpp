/*
 * Ties the shared rich-text code to FlowLayoutGroup2, with a pool of its own: setting or clearing
 * it leaves the pool of RichTextGroup untouched.
 */
#include "framework/ui/views/RichTextGroup2.h"

#include "framework/ui/views/FlowLayoutGroup2.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::RichTextGroup2)

namespace Takrel {

RichTextBase::Pool& RichTextGroup2::ClassWidePool() {
    static Pool* pool = new Pool(); // kept to the end of the process, past static teardown
    return *pool;
}

void RichTextGroup2::SetPool(Zemble::Transform* poolTransform, std::function<void(Zemble::GameObject*)> backPoolCallback) {
    ClassWidePool().Set(poolTransform, std::move(backPoolCallback));
}

void RichTextGroup2::ClearPool() { ClassWidePool().Clear(); }

std::size_t RichTextGroup2::PooledCount() {
    const Pool& pool = ClassWidePool();
    // Entries whose object was destroyed elsewhere are included until TakeFromPool drops them.
    return static_cast<std::size_t>(pool.TextItemCacheCount + pool.NewLineCacheCount);
}

FlowLayoutBase* RichTextGroup2::FindFlowLayout() { return GetComponent<FlowLayoutGroup2>(); }

} // namespace Takrel
