#include "scene/NodePrefabList.h"

ZEMBLE_RECORD(NodePrefabElement, ZEMBLE_MEMBER(prefab))

// Each element is its own object: a copy gets fresh ones, so a script changing an element of one
// list leaves the template's and the other copies' alone. An empty slot stays empty.
template <>
struct Zemble::FieldCodec<std::shared_ptr<NodePrefabElement>> {
    static nlohmann::json Write(const std::shared_ptr<NodePrefabElement>& value, const SerializeContext& c) {
        return value ? FieldCodec<NodePrefabElement>::Write(*value, c) : nlohmann::json();
    }
    static void Read(const nlohmann::json& json, std::shared_ptr<NodePrefabElement>& value, const SerializeContext& c) {
        if (json.is_null()) {
            value = nullptr;
            return;
        }
        auto element = std::make_shared<NodePrefabElement>();
        FieldCodec<NodePrefabElement>::Read(json, *element, c);
        value = std::move(element);
    }
    static void Copy(const std::shared_ptr<NodePrefabElement>& from, std::shared_ptr<NodePrefabElement>& to, const CloneContext& c) {
        if (!from) {
            to = nullptr;
            return;
        }
        auto element = std::make_shared<NodePrefabElement>();
        FieldCodec<NodePrefabElement>::Copy(*from, *element, c);
        to = std::move(element);
    }
};

ZEMBLE_REGISTER_COMPONENT(NodePrefabList, ZEMBLE_FIELD(nodeList))
