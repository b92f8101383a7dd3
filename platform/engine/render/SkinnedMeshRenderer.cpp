/*
 * Poses a mesh on the CPU. BakeMesh builds one matrix per bone from the transforms as they stand
 * at the call, blends positions and normals by their weights, and writes them with the source's
 * other streams into a mesh the caller supplies. No posed copy is kept here, and localBounds reads
 * the shared mesh, so it does not follow the bones.
 */
#include "platform/engine/render/SkinnedMeshRenderer.h"

#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Transform.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::SkinnedMeshRenderer, ZEMBLE_FIELD(sharedMesh), ZEMBLE_FIELD(bones), ZEMBLE_FIELD(rootBone))

namespace Zemble {

void SkinnedMeshRenderer::BakeMesh(Mesh& into) const {
    const Mesh* source = sharedMesh.get();
    // Without a source mesh, `into` is left exactly as it was, not emptied.
    if (!source) return;
    const auto& vertices = source->vertices();
    const auto& normals = source->normals();
    const auto& weights = source->boneWeights();
    const auto& bindposes = source->bindposes();
    Matrix4x4 worldToLocal = transform()->worldToLocalMatrix();

    // One skinning matrix per bone; a missing bone or bind pose leaves its vertices unmoved.
    std::vector<Matrix4x4> skin(bones.size(), Matrix4x4::identity);
    for (size_t b = 0; b < bones.size(); ++b)
        if (bones[b] && b < bindposes.size()) skin[b] = worldToLocal * bones[b]->localToWorldMatrix() * bindposes[b];

    // A weight naming a bone past the bone array follows the root bone (its slot in the array
    // when it has one, else its own transform with no bind pose), never memory past the array.
    Matrix4x4 rootSkin = Matrix4x4::identity;
    if (Transform* root = rootBone.get()) {
        rootSkin = worldToLocal * root->localToWorldMatrix();
        for (size_t b = 0; b < bones.size(); ++b)
            if (bones[b].get() == root) {
                rootSkin = skin[b];
                break;
            }
    }

    std::vector<Vector3> posed(vertices.size());
    std::vector<Vector3> posedNormals(normals.size());
    for (size_t v = 0; v < vertices.size(); ++v) {
        // Vertices beyond the end of the weight list are copied across unposed.
        if (v >= weights.size()) {
            posed[v] = vertices[v];
            if (v < normals.size()) posedNormals[v] = normals[v];
            continue;
        }
        const BoneWeight& w = weights[v];
        const int index[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
        const float weight[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
        Vector3 p, n;
        float total = 0.0f;
        for (int k = 0; k < 4; ++k) {
            // Skipped influences are left out of the total as well, so the division below rescales
            // what remains.
            if (weight[k] <= 0.0f || index[k] < 0) continue;
            const size_t slot = static_cast<size_t>(index[k]);
            const Matrix4x4& m = slot < skin.size() ? skin[slot] : rootSkin;
            p += m.MultiplyPoint3x4(vertices[v]) * weight[k];
            if (v < normals.size()) n += m.MultiplyVector(normals[v]) * weight[k];
            total += weight[k];
        }
        // Weights need not sum to one: with 0.5 and 0.3 the sum is divided by 0.8, which keeps the
        // vertex from being pulled towards the origin. When no influence counted, the source
        // position stands.
        posed[v] = total > 0.0f ? p / total : vertices[v];
        // A normal needs only its direction, so normalizing takes the place of dividing by the
        // total.
        if (v < normals.size()) posedNormals[v] = total > 0.0f ? n.normalized() : normals[v];
    }
    into.SetVertices(std::move(posed));
    into.SetNormals(std::move(posedNormals));
    into.SetUVs(0, source->uv());
    into.SetColors(source->colors());
    into.SetSubMeshCount(source->subMeshCount());
    for (int s = 0; s < source->subMeshCount(); ++s) into.SetIndices(source->GetIndices(s), source->GetTopology(s), s);
    // Comes after SetVertices so that the bounds enclose the pose.
    into.RecalculateBounds();
}

Bounds SkinnedMeshRenderer::localBounds() const {
    return sharedMesh ? sharedMesh->bounds() : Renderer::localBounds();
}

} // namespace Zemble
