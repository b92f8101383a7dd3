/*
 * Registers the Skybox component with its one listed field, material.
 */
#include "platform/engine/render/Skybox.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::Skybox, ZEMBLE_FIELD(material))
