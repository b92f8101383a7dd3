#pragma once
// What an attachment needs of a loaded effect's render-module component: forced quality level
// and rendering flag. The render modules above this layer derive their effect from this.
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class EffectQualityOverride : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(EffectQualityOverride, Zemble::ScriptBehaviour)
public:
    // -1: none.
    virtual void SetOverrideQualityLevel(int level) = 0;
    virtual void SetOverrideCalcRenderingFlag(int flag) = 0;
};

} // namespace Takrel
