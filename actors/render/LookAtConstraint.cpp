/*
 * Registers the component under its qualified name, with target as its field.
 */
#include "actors/render/LookAtConstraint.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::LookAtConstraint, ZEMBLE_FIELD(target))
