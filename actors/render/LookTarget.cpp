/*
 * Registers the component with its target field; the turning is inline in the header.
 */
#include "actors/render/LookTarget.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::LookTarget, ZEMBLE_FIELD(target))
