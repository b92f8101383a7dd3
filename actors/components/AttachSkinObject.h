#pragma once
// On an attachable skinned object: remembers its own bone bindings when created, so that they
// can be put back before the object is reused.
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"

namespace Game {

class AttachSkinObject : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(AttachSkinObject, Zemble::ScriptBehaviour)
public:
    struct SkinRecord {
        Zemble::Ref<Zemble::SkinnedMeshRenderer> renderer;
        std::vector<Zemble::Ref<Zemble::Transform>> bones;
        Zemble::Ref<Zemble::Transform> rootBone;
    };

    void ResetBone();
    const std::vector<SkinRecord>& Records() const { return records; }

protected:
    void Awake() override;

private:
    std::vector<SkinRecord> records;
};

} // namespace Game
