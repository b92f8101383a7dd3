/*
 * Keeps the cluster mesh, material binder and buffers in step with the current data. SetData only
 * marks the context dirty, and UpdateContext then drops everything and creates it anew. The GPU
 * buffers themselves are filled later by ClusterBuffers::EnsureBuffers.
 */
#include "render/modules/cluster/ClusterContext.h"

#include <vector>

#include "render/modules/cluster/ClusterCore.h"

namespace Vesk::Rendering::SRP::Cluster {

void ClusterContext::SetData(ClusterData* newData) {
    data = newData;
    isDataDirty = true;
    if (!newData) Release();
}

void ClusterContext::UpdateContext() {
    if (isDataDirty) {
        Release();
        CreateClusterMesh();
        // Cleared only after Release, which sets the flag to true; the other way round, every
        // update would rebuild.
        isDataDirty = false;
    }
    if (!isCreated) {
        isCreated = true;
        materialBinder = std::make_unique<ClusterMaterialBinder>();
        buffers = std::make_unique<ClusterBuffers>();
    }
}

void ClusterContext::CreateClusterMesh() {
    if (clusterMesh) return;
    // Every instance is one cluster; the vertex stage fetches its vertex by vertex number.
    auto* mesh = Zemble::Object::Create<Zemble::Mesh>();
    mesh->SetName("ClusterMesh");
    mesh->SetVertices(std::vector<Zemble::Vector3>(static_cast<size_t>(ClusterCore::indicesPerCluster)));
    std::vector<int> indices(static_cast<size_t>(ClusterCore::indicesPerCluster));
    // Index i points to vertex i, from 0 to 191, so no vertex is shared and each corner has its
    // own vertex number. The positions stay zero.
    for (int i = 0; i < ClusterCore::indicesPerCluster; ++i) indices[size_t(i)] = i;
    mesh->SetTriangles(std::move(indices));
    mesh->UploadMeshData(true);
    clusterMesh = mesh;
}

void ClusterContext::Release() {
    if (clusterMesh) Zemble::Object::DestroyImmediate(clusterMesh.get());
    clusterMesh = {};
    isCreated = false;
    isDataDirty = true;
    isCulled = false;
    if (materialBinder) materialBinder->Release();
    materialBinder.reset();
    if (buffers) buffers->ReleaseBuffers();
    buffers.reset();
}

} // namespace Vesk::Rendering::SRP::Cluster
