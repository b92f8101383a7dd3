/*
 * Turns a changed setting into a rebuild request for the element's own rectangle.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT_WITH(LayoutElement, (ComponentOptions().Requires<RectTransform>()),
                               ZEMBLE_FIELD_NAMED("m_IgnoreLayout", ignoreLayout_), ZEMBLE_FIELD_NAMED("m_MinWidth", minWidth_),
                               ZEMBLE_FIELD_NAMED("m_MinHeight", minHeight_), ZEMBLE_FIELD_NAMED("m_PreferredWidth", preferredWidth_),
                               ZEMBLE_FIELD_NAMED("m_PreferredHeight", preferredHeight_), ZEMBLE_FIELD_NAMED("m_FlexibleWidth", flexibleWidth_),
                               ZEMBLE_FIELD_NAMED("m_FlexibleHeight", flexibleHeight_), ZEMBLE_FIELD_NAMED("m_LayoutPriority", layoutPriority_))

RectTransform* LayoutElement::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// An inactive element queues nothing. Values set meanwhile are kept, and OnEnable calls this
// again, so the layout can pick them up then.
void LayoutElement::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

} // namespace Zemble::UI
