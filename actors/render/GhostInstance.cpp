/*
 * Ends a ghost by destroying the mesh and material it holds and setting its values back to neutral
 * ones.
 */
#include "actors/render/GhostInstance.h"

void GhostInstance::Release() {
    // Destroy needs the pointers, so the references are emptied afterwards; a second call then
    // finds nothing to destroy.
    if (mesh) Zemble::Object::Destroy(mesh.get());
    if (material) Zemble::Object::Destroy(material.get());
    mesh.Reset();
    material.Reset();
    matrix = Zemble::Matrix4x4();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) matrix(r, c) = 0.0f;
    alpha = 1.0f;
    birthTime = 0.0f;
    lifetime = 0.0f;
}
