#include "scene/NodePrefabList.h"

ZEMBLE_REGISTER_COMPONENT(NodePrefabList)
