/*
 * Registers the marker as a component, with no fields named.
 */
#include "ui/UIReAdjustLocalPosToInt.h"

ZEMBLE_REGISTER_COMPONENT(UIReAdjustLocalPosToInt)
