#pragma once
// The runtime's engine components: a skeleton animated on a mesh, and its UI graphic form,
// with the bones-updated and mesh-generator callbacks.
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/base/NamedDelegate.h"
#include "platform/engine/math/Vector3.h"
#include "platform/skeleton/PoseState.h"

namespace Bones::Runtime {

class BoneAnimator;

// The buffers a mesh generator fills, handed to the callback before the mesh is built.
class BoneMeshBuffers {
public:
    int vertexCount = 0;
    std::vector<Zemble::Vector3> vertexBuffer;
};

using UpdateBonesDelegate = Zemble::NamedDelegate<struct UpdateBonesDelegateTag, void(BoneAnimator* animated)>;
using BoneMeshDelegate = Zemble::NamedDelegate<struct BoneMeshDelegateTag, void(BoneMeshBuffers* buffers)>;

class BoneAnimator : public Zemble::Behaviour {
    ZEMBLE_COMPONENT(BoneAnimator, Zemble::Behaviour)
public:
    PoseState state;
    UpdateBonesDelegate UpdateLocal;
    float timeScale = 1;
};

class BoneGraphic : public Zemble::Behaviour {
    ZEMBLE_COMPONENT(BoneGraphic, Zemble::Behaviour)
public:
    PoseState state;
    BoneMeshDelegate OnPostProcessVertices;
    float timeScale = 1;
    // The animation the graphic starts with when it is initialised.
    std::string startingAnimation;
    // Sets the graphic up with its starting animation; an initialised graphic only starts
    // over when overwrite is set.
    void Initialize(bool overwrite);
    bool valid() const { return valid_; }
    // The animation started by the last initialisation.
    const std::string& currentAnimation() const { return currentAnimation_; }

protected:
    void Awake() override { Initialize(false); }

private:
    bool valid_ = false;
    std::string currentAnimation_;
};

} // namespace Bones::Runtime
