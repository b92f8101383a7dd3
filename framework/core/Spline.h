#pragma once
// The framework's spline scene component. It holds no behaviour of its own yet.
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class Spline : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(Spline, Zemble::ScriptBehaviour)
};

} // namespace Takrel
