/*
 * Registers the component; its layout code is all inherited from FlowLayoutBase.
 */
#include "framework/ui/views/FlowLayoutGroup2.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::FlowLayoutGroup2)
