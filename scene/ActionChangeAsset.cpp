/*
 * Turns a clip's JSON fields into an asset, and the asset into a behaviour that holds the graphic
 * resolved through the graph and a copy of the animation name.
 */
#include "scene/ActionChangeAsset.h"

#include "scene/ActionChangeBhv.h"

namespace Takrel {

std::unique_ptr<Zemble::PlayableBehaviour> ActionChangeAsset::CreatePlayable(Zemble::PlayableGraph& graph, Zemble::GameObject*) {
    auto b = std::make_unique<ActionChangeBhv>();
    b->skeletonGraphic = Zemble::Ref<Bones::Runtime::BoneGraphic>(skelg.Resolve(graph.GetResolver()));
    b->animName = animName;
    return b;
}

std::unique_ptr<Zemble::PlayableAsset> ActionChangeAsset::Read(const nlohmann::json& fields, std::string& error) {
    auto a = std::make_unique<ActionChangeAsset>();
    // An absent key keeps the member's default; a value of another type fails the whole read.
    for (auto [key, out] : {std::pair{"skelg", &a->skelg.exposedName}, std::pair{"animName", &a->animName}}) {
        auto it = fields.find(key);
        if (it == fields.end()) continue;
        if (!it->is_string()) {
            error = std::string("\"") + key + "\" is not a string";
            return nullptr;
        }
        *out = it->get<std::string>();
    }
    return a;
}

} // namespace Takrel
