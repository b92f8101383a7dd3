#include "scene/SceneLightSwitch.h"

ZEMBLE_REGISTER_COMPONENT(SceneLightSwitch)

void SceneLightSwitch::ActiveWarm() {
    cool.Hide();
    warm.Apply();
}

void SceneLightSwitch::ActiveCool() {
    warm.Hide();
    cool.Apply();
}
