#pragma once
// Builds game-object trees from their JSON documents (object templates in bundles, objects of
// bundled scenes). A game object is {"name", "active", "layer", "tag", "transform":
// {"localPosition", "localRotation", "localScale"}, "components": [{"type", "fields"}],
// "children"}; fields use the names the component types register. In a field, {"asset":
// "<name>", "type": "<asset type>"} refers to an asset and {"path": "A/B", "component":
// "<type>"} to a game object (or its component) of the same tree.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace Zemble {

class GameObject;
class Object;

class ObjectTemplate {
public:
    // Resolves an asset reference (lower-cased asset name, requested type or empty).
    using AssetResolver = std::function<Object*(const std::string& asset, const std::string& type)>;

    // A template tree (in no scene), or null with the reason in error: an unknown component
    // type, a malformed document. A field its type does not know, or a value the field cannot
    // take, is logged (once per type and field in the tree) and skipped; the rest loads.
    // Nothing is left behind on failure. `source` names the document (the template's asset
    // name) in what is logged, so that a refusal says which asset and which field it was.
    static GameObject* Build(const nlohmann::json& document, const AssetResolver& resolve, std::string& error,
                             const std::string& source = {});
};

} // namespace Zemble
