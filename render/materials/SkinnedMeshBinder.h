#pragma once
// Re-binds characters assembled from separately authored skinned parts (head, body, weapon)
// to one shared skeleton by bone name, and can merge all parts into a single skinned mesh
// with one material whose main texture is an atlas of the parts' textures. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"

namespace Takrel {

class SkinnedMeshBinder {
public:
    struct CombineItem {
        Zemble::Ref<Zemble::SkinnedMeshRenderer> Renderer;
        // The bones the part's mesh expects, in its order.
        std::vector<Zemble::Ref<Zemble::Transform>> Bones;
        // Names the shared-skeleton bone the part is placed at (null: placed where it is).
        Zemble::Ref<Zemble::Transform> Root;
    };

    void AddRenderer(Zemble::SkinnedMeshRenderer* renderer, std::vector<Zemble::Ref<Zemble::Transform>> bones,
                     Zemble::Transform* root);
    // With the renderer's current bones.
    void AddRenderer(Zemble::SkinnedMeshRenderer* renderer, Zemble::Transform* root);
    // Rebuilds the bone table from the root's hierarchy and gives every part the table's
    // bones of its bone names (null, with a warning, for a name the table lacks).
    void Bind(Zemble::Transform* rootBone);
    // Merges the parts into one skinned mesh renderer added to the target, after Bind. A part
    // whose Root bone is not in the table is left out whole (logged) and its object kept.
    Zemble::SkinnedMeshRenderer* CombineSkinedMeshes(Zemble::GameObject* target);

    const std::vector<CombineItem>& combineItems() const { return combineItems_; }
    // Bone names in table order (parents before children).
    const std::vector<std::string>& boneOrder() const { return boneOrder_; }

private:
    void AddBones(Zemble::Transform* bone);
    int IndexOfBone(const Zemble::Transform* bone) const;

    std::vector<CombineItem> combineItems_;
    bool hasTable_ = false;
    std::map<std::string, Zemble::Ref<Zemble::Transform>> boneTable_;
    std::vector<std::string> boneOrder_;
};

} // namespace Takrel
