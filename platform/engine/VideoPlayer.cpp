/*
 * Registers Zemble::VideoPlayer as a component with its url field.
 */
#include "platform/engine/VideoPlayer.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::VideoPlayer, ZEMBLE_FIELD(url))
