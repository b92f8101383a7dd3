/*
 * Registers the touch binder with its two event names as fields.
 */
#include "framework/ui/binding/UIEventBindTouch.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIEventBindTouch, ZEMBLE_FIELD(downEventName), ZEMBLE_FIELD(upEventName))
