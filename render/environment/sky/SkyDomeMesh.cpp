/*
 * Fills the caller's mesh handle from a dome object's mesh filter; a handle already set returns at
 * once without looking at the object.
 */
#include "render/environment/sky/SkyDomeMesh.h"

#include "platform/engine/render/MeshFilter.h"

namespace Vesk::Rendering::Environment {

bool SkyDomeMesh::Ensure(const Zemble::Ref<Zemble::GameObject>& skyDome, Zemble::Ref<Zemble::Mesh>& domeMesh) {
    if (domeMesh) return true;
    if (!skyDome) return false;
    auto* filter = skyDome->GetComponent<Zemble::MeshFilter>();
    if (!filter || !filter->sharedMesh) return false;
    // Alters the shared mesh itself, so each user of it gets these bounds.
    filter->sharedMesh->SetBounds(Zemble::Bounds(Zemble::Vector3::zero, Zemble::Vector3(kBoundsSize, kBoundsSize, kBoundsSize)));
    domeMesh = filter->sharedMesh;
    return true;
}

} // namespace Vesk::Rendering::Environment
