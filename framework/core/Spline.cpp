/*
 * Registers the Spline component type with the engine.
 */
#include "framework/core/Spline.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::Spline)
