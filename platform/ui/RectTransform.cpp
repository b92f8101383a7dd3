#include "platform/ui/RectTransform.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::RectTransform)
