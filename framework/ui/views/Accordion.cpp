/*
 * Registers the accordion component with its two transition settings as fields.
 */
#include "framework/ui/views/Accordion.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::Accordion, ZEMBLE_FIELD(transitionType), ZEMBLE_FIELD(transitionDuration))
