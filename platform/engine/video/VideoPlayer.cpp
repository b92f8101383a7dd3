#include "platform/engine/video/VideoPlayer.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::VideoPlayer, ZEMBLE_FIELD(url))
