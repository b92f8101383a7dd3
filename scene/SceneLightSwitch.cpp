/*
 * Each switch hides the opposite preset first and then applies its own, in that order.
 */
#include "scene/SceneLightSwitch.h"

#include "platform/engine/assets/Texture.h"

ZEMBLE_REGISTER_COMPONENT(SceneLightSwitch, ZEMBLE_FIELD(warm), ZEMBLE_FIELD(cool))

void SceneLightSwitch::ActiveWarm() {
    cool.Hide();
    warm.Apply();
}

void SceneLightSwitch::ActiveCool() {
    warm.Hide();
    cool.Apply();
}
