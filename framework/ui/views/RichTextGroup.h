#pragma once
// A rich-text group over a FlowLayoutGroup (see RichTextBase).
#include <cstddef>
#include <functional>

#include "framework/ui/views/RichTextBase.h"

namespace Takrel {

class RichTextGroup : public RichTextBase {
    ZEMBLE_COMPONENT(RichTextGroup, RichTextBase)
public:
    static void SetPool(Zemble::Transform* poolTransform, std::function<void(Zemble::GameObject*)> backPoolCallback);
    // Turns pooling off (the host does so on restart); pooled objects are not destroyed.
    static void ClearPool();
    static Pool& ClassWidePool();
    // Text pieces and spacers held by the pool.
    static std::size_t PooledCount();

protected:
    Pool& ClassPool() override { return ClassWidePool(); }
    FlowLayoutBase* FindFlowLayout() override;
};

} // namespace Takrel
