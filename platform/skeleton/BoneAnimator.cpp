#include "platform/skeleton/BoneAnimator.h"

ZEMBLE_REGISTER_COMPONENT(Bones::Runtime::BoneAnimator, ZEMBLE_FIELD(timeScale))
ZEMBLE_REGISTER_COMPONENT(Bones::Runtime::BoneGraphic, ZEMBLE_FIELD(timeScale))
