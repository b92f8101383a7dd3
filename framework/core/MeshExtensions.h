#pragma once
#include "platform/engine/assets/Mesh.h"

namespace Takrel {

class MeshExtensions {
public:
    // A new mesh named "<name> (Clone)" with copies of the source's vertices, triangles, four
    // texture-coordinate sets, normals, tangents, colours, bounds, bone weights, bind poses and
    // sub-mesh count. Null for a null mesh.
    static Zemble::Mesh* Duplicate(const Zemble::Mesh* mesh);
};

} // namespace Takrel
