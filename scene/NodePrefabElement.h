#pragma once
// One node template of a NodePrefabList (placed by the editor).
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"

class NodePrefabElement {
public:
    explicit NodePrefabElement(Zemble::GameObject* prefab = nullptr) : prefab(prefab) {}
    Zemble::Ref<Zemble::GameObject> prefab;
};
