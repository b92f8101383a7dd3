/*
 * Builds a map from bone name to transform in Awake, then uses it to point an attached object's
 * skinned renderers and attachments at this character's bones. For a CG character, enabling also
 * creates an instance of the prefab and binds it the same way, and disabling destroys it. The map
 * is not refreshed later, so bones added or renamed after Awake are not found by their new names.
 */
#include "actors/components/AttachSkin.h"

#include "actors/components/AttachSkinObject.h"
#include "actors/components/AttachTransform.h"
#include "actors/components/GameObjectAttach.h"
#include "framework/core/GameObjectExtensions.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"

ZEMBLE_REGISTER_COMPONENT(Game::AttachSkin, ZEMBLE_FIELD(rootBone), ZEMBLE_FIELD(attachPrefab), ZEMBLE_FIELD(headBone),
                          ZEMBLE_FIELD(isCG), ZEMBLE_FIELD(attachRootBone))

namespace Game {

void AttachSkin::Awake() {
    // An unset root falls back to this object, so the map covers its whole hierarchy.
    if (!rootBone) rootBone = Zemble::Ref<Zemble::Transform>(transform());
    BuildBoneMap();
}

void AttachSkin::BuildBoneMap() {
    boneMap.clear();
    // Depth first; the first node of a name wins and a repeated name's subtree is left out.
    std::vector<Zemble::Transform*> stack{rootBone.get()};
    while (!stack.empty()) {
        Zemble::Transform* node = stack.back();
        stack.pop_back();
        if (!node) continue;
        if (!boneMap.emplace(node->gameObject()->name(), Zemble::Ref<Zemble::Transform>(node)).second) continue;
        const auto& children = node->children();
        // Pushed in reverse so that the first child is popped first: children A, B go on as B, A
        // and A is visited before B. This order decides which of two equal names wins.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

Zemble::Transform* AttachSkin::FindBone(const std::string& name) const {
    auto it = boneMap.find(name);
    return it == boneMap.end() ? nullptr : it->second.get();
}

void AttachSkin::AttachMesh(Zemble::GameObject* object) {
    attachedMesh = Zemble::Ref<Zemble::GameObject>(object);
    Bind(object);
}

void AttachSkin::Bind(Zemble::GameObject* object) {
    if (!object) return;
    for (auto* r : object->GetComponentsInChildren<Zemble::SkinnedMeshRenderer>(false))
        if (r->enabled()) Rebind(r);
    for (auto* attach : object->GetComponentsInChildren<GameObjectAttach>(false)) {
        if (!attach->enabled()) continue;
        // The name of the attachment's parent says which character bone it belongs to.
        Zemble::Transform* parent = attach->transform()->parent();
        const std::string name = parent ? parent->gameObject()->name() : std::string();
        Zemble::Transform* bone = FindBone(name);
        if (!bone) {
            Zemble::Debug::LogError("Error bone name: " + name);
            return;
        }
        // Reuses a follower already on the object, so binding again just changes its target.
        auto* follow = Takrel::GameObjectExtensions::GetOrAddComponent<Takrel::AttachTransform>(attach->gameObject());
        follow->target = Zemble::Ref<Zemble::Transform>(bone);
    }
}

void AttachSkin::Rebind(Zemble::SkinnedMeshRenderer* renderer) {
    // Starts as empty references of the same length, so a bone that can't be matched leaves a gap
    // and the others keep their indices, which the mesh's skin weights refer to.
    std::vector<Zemble::Ref<Zemble::Transform>> bones(renderer->bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        Zemble::Transform* old = renderer->bones[i].get();
        if (!old) {
            Zemble::Debug::LogWarning("The skinned mesh missing a bone at index: " + std::to_string(i));
            continue;
        }
        const std::string& name = old->gameObject()->name();
        Zemble::Transform* bone = FindBone(name);
        if (!bone) {
            Zemble::Debug::LogError("Can not find the bone: " + name);
            continue;
        }
        bones[i] = Zemble::Ref<Zemble::Transform>(bone);
    }
    renderer->bones = std::move(bones);
    // The CG root comes first, then the head bone, then the general root; each is used only if the
    // ones before it don't apply.
    if (isCG && attachRootBone)
        renderer->rootBone = attachRootBone;
    else if (headBone)
        renderer->rootBone = headBone;
    else
        renderer->rootBone = rootBone;
}

void AttachSkin::SetRootBone(Zemble::Transform* bone) {
    // Works on the object last given to AttachMesh, and does nothing before the first one.
    if (!attachedMesh) return;
    for (auto* r : attachedMesh->GetComponentsInChildren<Zemble::SkinnedMeshRenderer>(false))
        if (r->enabled()) r->rootBone = Zemble::Ref<Zemble::Transform>(bone);
}

void AttachSkin::ResetRootBone() { SetRootBone(rootBone.get()); }

void AttachSkin::ClearMeshes(Zemble::GameObject* object) {
    if (!object) return;
    // The original bindings are held by the object's own AttachSkinObject; an object without one
    // keeps its current bones.
    if (auto* skin = object->GetComponent<AttachSkinObject>()) skin->ResetBone();
}

void AttachSkin::OnEnable() {
    if (!isCG || !attachPrefab) return;
    // An instance that still exists is bound again instead of being created twice.
    if (!cgInstance)
        cgInstance = Zemble::Ref<Zemble::GameObject>(
            dynamic_cast<Zemble::GameObject*>(Zemble::Object::Instantiate(attachPrefab.get(), transform())));
    AttachMesh(cgInstance.get());
}

void AttachSkin::OnDisable() { DestroyCGInstance(); }

void AttachSkin::OnDestroy() { DestroyCGInstance(); }

void AttachSkin::DestroyCGInstance() {
    if (cgInstance) Zemble::Object::Destroy(cgInstance.get());
    // Cleared so that OnDestroy after OnDisable finds nothing left to destroy, and the next
    // OnEnable creates a new instance.
    cgInstance = nullptr;
}

} // namespace Game
