/*
 * Registers the component; all its layout code is inherited from FlowLayoutBase.
 */
#include "framework/ui/views/FlowLayoutGroup.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::FlowLayoutGroup)
