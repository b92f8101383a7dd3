#pragma once
// A marker for the editor tools (which round the local positions below it); it does nothing at
// run time.
#include "platform/engine/core/ScriptBehaviour.h"

class UIReAdjustLocalPosToInt : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UIReAdjustLocalPosToInt, Zemble::ScriptBehaviour)
};
