/*
 * Registers the component with no serialised fields; its handlers are inline.
 */
#include "render/environment/scene/ReflectionHelper.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::ReflectionHelper)
