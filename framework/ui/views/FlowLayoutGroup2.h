#pragma once
// A flow layout group (see FlowLayoutBase); the kind the second rich-text group builds on.
#include "framework/ui/views/FlowLayoutBase.h"

namespace Takrel {

class FlowLayoutGroup2 : public FlowLayoutBase {
    ZEMBLE_COMPONENT(FlowLayoutGroup2, FlowLayoutBase)
};

} // namespace Takrel
