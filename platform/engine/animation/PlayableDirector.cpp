#include "platform/engine/animation/PlayableDirector.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::PlayableDirector, ZEMBLE_FIELD(time))
