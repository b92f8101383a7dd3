/*
 * Registers the panel holder as a component and names its panel field.
 */
#include "ui/UIPrefabPanel.h"

#include "platform/engine/core/GameObject.h"

ZEMBLE_REGISTER_COMPONENT(UIPrefabPanel, ZEMBLE_FIELD(panel))
