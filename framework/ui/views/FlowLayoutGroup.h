#pragma once
// A flow layout group (see FlowLayoutBase); the kind the rich-text group builds on.
#include "framework/ui/views/FlowLayoutBase.h"

namespace Takrel {

class FlowLayoutGroup : public FlowLayoutBase {
    ZEMBLE_COMPONENT(FlowLayoutGroup, FlowLayoutBase)
};

} // namespace Takrel
