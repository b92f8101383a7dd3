#include "platform/gestures/TouchDriver.h"

ZEMBLE_REGISTER_COMPONENT(Fingertip::Touch::TouchDriver, ZEMBLE_FIELD(longTapTime), ZEMBLE_FIELD(swipeTolerance))
