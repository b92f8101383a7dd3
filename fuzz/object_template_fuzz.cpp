// Object templates: the JSON documents of game-object trees in bundles and scenes. A document
// that reads as JSON is built (a few asset names resolve, to a texture, a material and a flare
// layout, so references of the wrong type are met), its fields written out again, and the tree
// destroyed. Besides the engine's own components, the fields of arrays of references and of
// records (nested, in arrays) are reached through a component of this target and the three
// scene components holding such fields.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplate.h"
#include "render/environment/features/LensFlareAsset.h"
#include "render/environment/scene/LensFareCom.h"
#include "render/environment/scene/OcclusionObject.h"
#include "render/environment/scene/ProjectorCom.h"

namespace fuzzrecords {

struct Inner {
    Zemble::Ref<Zemble::Transform> target;
    float weight = 1;
    std::vector<int> marks;
    Zemble::Color tint;
};
ZEMBLE_RECORD(Inner, ZEMBLE_MEMBER(target), ZEMBLE_MEMBER(weight), ZEMBLE_MEMBER(marks), ZEMBLE_MEMBER(tint))

struct Outer {
    Inner main;
    std::vector<Inner> extras;
    std::vector<Zemble::Ref<Zemble::Texture2D>> textures;
};
ZEMBLE_RECORD(Outer, ZEMBLE_MEMBER(main), ZEMBLE_MEMBER(extras), ZEMBLE_MEMBER(textures))

class FuzzRecords : public Zemble::Component {
    ZEMBLE_COMPONENT(FuzzRecords, Zemble::Component)
public:
    Outer outer;
    std::vector<Inner> inners;
    std::vector<Zemble::Ref<Zemble::GameObject>> objects;
    std::vector<std::vector<Zemble::Ref<Zemble::Material>>> nested;
};

} // namespace fuzzrecords

ZEMBLE_REGISTER_COMPONENT(fuzzrecords::FuzzRecords, ZEMBLE_FIELD(outer), ZEMBLE_FIELD(inners), ZEMBLE_FIELD(objects),
                          ZEMBLE_FIELD(nested))

namespace {
Zemble::Object* Named(Zemble::Object* object, const char* name) {
    object->SetName(name);
    return object;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    Zemble::EnsureRegistered<Vesk::Rendering::ProjectorCom>();
    Zemble::EnsureRegistered<Vesk::Rendering::LensFareCom>();
    Zemble::EnsureRegistered<Vesk::Rendering::OcclusionObject>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Zemble::Object* const texture = Named(Zemble::Object::Create<Zemble::Texture2D>(2, 2), "tex");
    static Zemble::Object* const material = Named(Zemble::Material::Create(Zemble::Shader::Create("Fuzz/Plain")), "mat");
    static Zemble::Object* const flare = Named(Zemble::Object::Create<Vesk::Rendering::SRP::LensFlareAsset>(), "flare");
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    std::string error;
    auto resolve = [](const std::string& name, const std::string&) -> Zemble::Object* {
        if (name == "tex") return texture;
        if (name == "mat") return material;
        if (name == "flare") return flare;
        return nullptr;
    };
    if (Zemble::GameObject* tree = Zemble::ObjectTemplate::Build(document, resolve, error)) {
        for (Zemble::Component* component : tree->GetComponentsInChildren<Zemble::Component>(true))
            (void)component->GetType().WriteFields(*component, Zemble::SerializeContext());
        Zemble::Object::DestroyImmediate(tree);
    }
    return 0;
}
