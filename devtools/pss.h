#pragma once
// Draws the app's proportional set size (MB) as a label at the top of the screen, measured
// again every second; -1 until the first measurement.
#include <cstdint>

#include "platform/engine/core/ScriptBehaviour.h"

class pss : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(pss, Zemble::ScriptBehaviour)
public:
    static int32_t GetUsedPssMemory();
    int32_t value() const { return value_; }

protected:
    void Start() override;
    void OnGUI() override;

private:
    float elapsed_ = 0;
    int32_t value_ = -1;
};
