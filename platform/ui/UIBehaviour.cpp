/*
 * Registers the base class of the UI components by name.
 */
#include "platform/ui/UIBehaviour.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::EventSystems::UIBehaviour)
