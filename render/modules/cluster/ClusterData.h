#pragma once
// The baked data of a cluster scene: the stream of vertices and indices, the per-cluster,
// per-object and per-batch records and the texture atlases.
//
// Vertex packing (the baking tool, the vertex stage and the triangle-culling kernel share it):
// three 32-bit words per vertex, each holding two signed 16-bit values, low half first:
//   word 0: position x, y        word 1: position z, octahedral normal (8 + 8 bits)
//   word 2: uv u, v
// A position component is its value times verticesScale, a uv component its value times
// verticesUVScale. Vertex v of an object is vertex (vertexBufferOffset + index) of the stream;
// cluster c of an object reads its 192 indices from indicesBufferOffset + (c - clusterBufferOffset) x 192.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/assets/PackedList.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/jobs/NativeArray.h"
#include "render/modules/cluster/ClusterDataRecords.h"

namespace Vesk::Rendering::SRP::Cluster {

class ClusterData : public Zemble::ScriptableObject {
public:
    static constexpr const char* kTypeName = "ClusterData";
    // The asset's fields for the loader; the GPU records travel packed, exactly as uploaded.
    static void RegisterType();

    Zemble::Ref<Zemble::TextAsset> textAsset;
    std::vector<ClusterTextureAtlas> clusterTextureAtlas;
    std::vector<Zemble::Ref<Zemble::Texture2D>> lightmapAtlas;
    Zemble::PackedList<ClusterPerClusterDataCS> clusterDataCSList;
    std::vector<ClusterBatchItemData> clusterBatchList;
    Zemble::PackedList<ClusterPerObjectDataCS> clusterPerObjectDataCSList;
    Zemble::PackedList<ClusterPerObjectDataVS> clusterPerObjectDataVSList;
    Zemble::NativeArray<uint32_t> vertices;
    uint32_t verticesCount = 0;
    float verticesScale = 1.0f;
    float verticesUVScale = 1.0f;
    Zemble::NativeArray<int32_t> indices;

    // Reads the stream and fills empty atlas slots with built-in textures. A damaged stream
    // logs one error naming the asset and leaves the data invalid.
    void Load();
    void DisposeArrays();
    // The counts and everything the CPU and the kernels index: each batch number 0 .. n - 1
    // once, cluster batch and object indices, object offsets into the streams, batch ranges
    // within the clusters, and indices within the vertices.
    bool IsValid() const;
    // The built-in texture of a default name: "black", "gray", "bump", "red", else white.
    static Zemble::Texture2D* GetBuiltinTexture(const std::string& name);

protected:
    void OnEnable() override { Load(); }
    void OnDisable() override { DisposeArrays(); }

private:
    bool valid_ = false;
    bool CheckRecords() const;
};

} // namespace Vesk::Rendering::SRP::Cluster
