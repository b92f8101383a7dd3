/*
 * Registers both skeleton components with the engine, exposing their time scale.
 */
#include "platform/skeleton/SkeletonAnimation.h"

ZEMBLE_REGISTER_COMPONENT(Bones::Runtime::SkeletonAnimation, ZEMBLE_FIELD(timeScale))
ZEMBLE_REGISTER_COMPONENT(Bones::Runtime::SkeletonGraphic, ZEMBLE_FIELD(timeScale))
