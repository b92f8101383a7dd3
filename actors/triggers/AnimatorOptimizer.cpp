/*
 * Registers the marker component with the engine and defines no behaviour.
 */
#include "actors/triggers/AnimatorOptimizer.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::AnimatorOptimizer)
