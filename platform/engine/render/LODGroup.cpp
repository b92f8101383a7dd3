/*
 * Registers LODGroup as a component, listing no fields of its own.
 */
#include "platform/engine/render/LODGroup.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::LODGroup)
