#pragma once
// Switches a scene between its warm and cool lighting presets.
#include "platform/engine/core/ScriptBehaviour.h"
#include "scene/LightData.h"

class SceneLightSwitch : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(SceneLightSwitch, Zemble::ScriptBehaviour)
public:
    LightData warm;
    LightData cool;

    void ActiveWarm();
    void ActiveCool();
};
