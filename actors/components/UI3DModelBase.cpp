/*
 * Registers the abstract display base as a component, listing no fields.
 */
#include "actors/components/UI3DModelBase.h"

ZEMBLE_REGISTER_COMPONENT(Game::UI3DModelBase)
