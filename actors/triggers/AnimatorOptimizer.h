#pragma once
// A marker on animator objects; it holds and does nothing.
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class AnimatorOptimizer : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(AnimatorOptimizer, Zemble::ScriptBehaviour)
};

} // namespace Takrel
