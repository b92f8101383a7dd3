#include "platform/ui/Canvas.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::Canvas, ZEMBLE_FIELD(sortingOrder), ZEMBLE_FIELD(overrideSorting))
