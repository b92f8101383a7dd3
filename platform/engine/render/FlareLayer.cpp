/*
 * Registers FlareLayer with the engine's component system and has no other code.
 */
#include "platform/engine/render/FlareLayer.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::FlareLayer)
