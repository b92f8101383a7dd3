/*
 * Builds a second mesh by reading the source's properties and setting them on a newly created
 * object; a null source returns before anything is created.
 */
#include "framework/core/MeshExtensions.h"

namespace Takrel {

Zemble::Mesh* MeshExtensions::Duplicate(const Zemble::Mesh* mesh) {
    if (!mesh) return nullptr;
    auto* copy = Zemble::Object::Create<Zemble::Mesh>();
    copy->SetName(mesh->name() + " (Clone)");
    copy->SetVertices(mesh->vertices());
    copy->SetTriangles(mesh->triangles());
    // Channels 0 to 3 are copied, including those that are empty in the source.
    for (int channel = 0; channel < 4; ++channel) copy->SetUVs(channel, mesh->uv(channel));
    copy->SetNormals(mesh->normals());
    copy->SetTangents(mesh->tangents());
    copy->SetColors(mesh->colors());
    copy->SetBounds(mesh->bounds());
    copy->SetBoneWeights(mesh->boneWeights());
    copy->SetBindposes(mesh->bindposes());
    copy->SetSubMeshCount(mesh->subMeshCount());
    return copy;
}

} // namespace Takrel
