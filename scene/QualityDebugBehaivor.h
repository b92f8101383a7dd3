#pragma once
// Draws the quality debug window every GUI pass while it is active.
#include "platform/engine/core/ScriptBehaviour.h"

class QualityDebugBehaivor : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(QualityDebugBehaivor, Zemble::ScriptBehaviour)

protected:
    void OnGUI() override;
};
