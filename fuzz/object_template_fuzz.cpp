// Object templates: the JSON documents of game-object trees in bundles. A document that reads as
// JSON is built (asset references resolve to nothing) and the tree destroyed again.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplate.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    std::string error;
    auto resolve = [](const std::string&, const std::string&) -> Zemble::Object* { return nullptr; };
    if (Zemble::GameObject* tree = Zemble::ObjectTemplate::Build(document, resolve, error))
        Zemble::Object::DestroyImmediate(tree);
    return 0;
}
