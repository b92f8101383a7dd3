// The cluster data stream of a baked scene, and the record checks over it. The first four
// bytes shape the records (batch, cluster and object counts and an offset); the rest is the
// stream.
#include "fuzz/FuzzSupport.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/Object.h"
#include "render/modules/cluster/ClusterData.h"
#include "render/modules/cluster/ClusterFileStreamReader.h"

using namespace Vesk::Rendering::SRP::Cluster;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const std::vector<uint8_t> bytes(data + 4, data + size);
    std::string error;
    if (auto stream = ClusterFileStreamReader::Read(std::span<const uint8_t>(bytes), error)) {
        if (stream->indices.size() * 4 + stream->vertices.size() * 4 + 20 > bytes.size()) std::abort();
    }
    auto* text = Zemble::Object::Create<Zemble::TextAsset>(bytes);
    auto* cluster = Zemble::Object::Create<ClusterData>();
    cluster->textAsset = text;
    const int batches = data[0] % 4, clusters = data[1] % 8, objects = data[2] % 3;
    for (int b = 0; b < batches; ++b) {
        ClusterBatchItemData batch;
        batch.batchIndex = (b + data[3]) % 5 - 1;
        batch.batchClusterCount = clusters / (batches ? batches : 1);
        batch.bufferOffset = b * batch.batchClusterCount + (data[3] >> 6);
        batch.objectIndexList = {int16_t(data[3] % 4 - 1)};
        cluster->clusterBatchList.push_back(batch);
    }
    for (int o = 0; o < objects; ++o) {
        ClusterPerObjectDataCS cs;
        cs.vertexBufferOffset = (data[3] >> 4) - 2;
        cs.indicesBufferOffset = o * 192;
        cs.clusterBufferOffset = o;
        ClusterPerObjectDataVS vs;
        vs.vertexBufferOffset = cs.vertexBufferOffset, vs.indicesBufferOffset = cs.indicesBufferOffset, vs.clusterBufferOffset = o;
        cluster->clusterPerObjectDataCSList.push_back(cs);
        cluster->clusterPerObjectDataVSList.push_back(vs);
    }
    for (int c = 0; c < clusters; ++c) {
        ClusterPerClusterDataCS record;
        record.objectIndex = c % (objects + 1);
        record.batchIndex = c % (batches + 1);
        cluster->clusterDataCSList.push_back(record);
    }
    cluster->Enable();
    cluster->IsValid();
    Zemble::Object::DestroyImmediate(cluster);
    Zemble::Object::DestroyImmediate(text);
    return 0;
}
