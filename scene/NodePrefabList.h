#pragma once
// Editor-side placement of node templates; the running game keeps the type so scenes holding it
// load, and its members do nothing here.
#include <memory>
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "scene/NodePrefabElement.h"

class NodePrefabList : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(NodePrefabList, Zemble::ScriptBehaviour)
public:
    std::vector<std::shared_ptr<NodePrefabElement>> nodeList;

    void InstantiateAllNodeInEditor() {}
    void DestroyAllNodeInEditor() {}

private:
    Zemble::Ref<Zemble::Object> placed_;
};
