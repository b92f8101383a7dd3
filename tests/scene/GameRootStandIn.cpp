/*
 * Registers GameRoot as a component type for the scene tests.
 */
#include "tests/scene/GameRootStandIn.h"

ZEMBLE_REGISTER_COMPONENT(GameRoot)
