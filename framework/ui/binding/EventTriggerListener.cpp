#include "framework/ui/binding/EventTriggerListener.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::EventTriggerListener)
