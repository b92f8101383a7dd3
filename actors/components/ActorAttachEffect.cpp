#include "actors/components/ActorAttachEffect.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::ActorAttachEffect)
