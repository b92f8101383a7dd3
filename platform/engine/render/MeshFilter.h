#pragma once
// MeshFilter: the mesh a MeshRenderer on the same object draws.
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

namespace Zemble {



class MeshFilter : public Component {
    ZEMBLE_COMPONENT(MeshFilter, Component)
public:
    Ref<Mesh> sharedMesh;
};

} // namespace Zemble
