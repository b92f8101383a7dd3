#pragma once
// On a character: binds the skinned meshes of an attached object (clothes, hair, weapons) to
// the character's bones by name, and hangs the object's attachments on the matching bones.
#include <string>
#include <unordered_map>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"

namespace Zemble {
class SkinnedMeshRenderer;
}

namespace Game {

class AttachSkin : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(AttachSkin, Zemble::ScriptBehaviour)
public:
    // Serialised.
    Zemble::Ref<Zemble::Transform> rootBone;
    Zemble::Ref<Zemble::GameObject> attachPrefab;
    Zemble::Ref<Zemble::Transform> headBone;
    bool isCG = false;
    Zemble::Ref<Zemble::Transform> attachRootBone;

    void AttachMesh(Zemble::GameObject* object);
    void ClearMeshes(Zemble::GameObject* object);
    void SetRootBone(Zemble::Transform* bone);
    void ResetRootBone();
    Zemble::GameObject* AttachPrefab() const { return attachPrefab.get(); }
    Zemble::Transform* AttachRootBone() const { return attachRootBone.get(); }

    // The character's bone of that name, or null.
    Zemble::Transform* FindBone(const std::string& name) const;
    size_t BoneCount() const { return boneMap.size(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BuildBoneMap();
    void Bind(Zemble::GameObject* object);
    void Rebind(Zemble::SkinnedMeshRenderer* renderer);
    void DestroyCGInstance();

    std::unordered_map<std::string, Zemble::Ref<Zemble::Transform>> boneMap;
    Zemble::Ref<Zemble::GameObject> cgInstance;
    Zemble::Ref<Zemble::GameObject> attachedMesh;
};

} // namespace Game
