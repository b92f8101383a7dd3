/*
 * Registers OcclusionObject with items as its one registered field.
 */
#include "render/environment/scene/OcclusionObject.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::OcclusionObject, ZEMBLE_FIELD(items))
