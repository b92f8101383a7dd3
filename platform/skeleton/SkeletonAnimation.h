#pragma once
// The runtime's engine components: a skeleton animated on a mesh, and its UI graphic form,
// with the bones-updated and mesh-generator callbacks.
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/base/NamedDelegate.h"
#include "platform/engine/math/Vector3.h"
#include "platform/skeleton/AnimationState.h"

namespace Bones::Runtime {

class SkeletonAnimation;

// The buffers a mesh generator fills, handed to the callback before the mesh is built.
class MeshGeneratorBuffers {
public:
    int vertexCount = 0;
    std::vector<Zemble::Vector3> vertexBuffer;
};

using UpdateBonesDelegate = Zemble::NamedDelegate<struct UpdateBonesDelegateTag, void(SkeletonAnimation* animated)>;
using MeshGeneratorDelegate = Zemble::NamedDelegate<struct MeshGeneratorDelegateTag, void(MeshGeneratorBuffers* buffers)>;

class SkeletonAnimation : public Zemble::Behaviour {
    ZEMBLE_COMPONENT(SkeletonAnimation, Zemble::Behaviour)
public:
    AnimationState state;
    UpdateBonesDelegate UpdateLocal;
    float timeScale = 1;
};

class SkeletonGraphic : public Zemble::Behaviour {
    ZEMBLE_COMPONENT(SkeletonGraphic, Zemble::Behaviour)
public:
    AnimationState state;
    MeshGeneratorDelegate OnPostProcessVertices;
    float timeScale = 1;
};

} // namespace Bones::Runtime
