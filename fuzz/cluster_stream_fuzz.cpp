// The cluster data stream of a baked scene, and the record checks over it. The first four
// bytes shape the records (batch, cluster and object counts and an offset); the rest is the
// stream. An input that opens with '{' is instead the cluster asset's document, read as a
// bundle reads it: its packed GPU records and batches are checked against a fixed valid stream
// of one cluster (the reference "stream"; "texture" and "shader" name assets too).
#include <cstring>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzDataAsset.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Object.h"
#include "render/modules/cluster/ClusterData.h"
#include "render/modules/cluster/ClusterFileStreamReader.h"

using namespace Vesk::Rendering::SRP::Cluster;

namespace {

// One object of one cluster: 192 indices over 4 vertices of three words each.
std::vector<uint8_t> OneClusterStream() {
    std::vector<uint8_t> out(20);
    const uint32_t vertices = 4;
    const float scale = 0.01f, uv = 1.0f;
    const int32_t indexCount = 192, words = 12;
    std::memcpy(out.data(), &vertices, 4), std::memcpy(out.data() + 4, &scale, 4), std::memcpy(out.data() + 8, &uv, 4);
    std::memcpy(out.data() + 12, &indexCount, 4), std::memcpy(out.data() + 16, &words, 4);
    for (int32_t i = 0; i < indexCount; ++i) {
        const int32_t v = i % 4;
        out.insert(out.end(), reinterpret_cast<const uint8_t*>(&v), reinterpret_cast<const uint8_t*>(&v) + 4);
    }
    out.resize(out.size() + 4 * words, 1);
    return out;
}

Zemble::Object* Resolve(const nlohmann::json& value) {
    static Zemble::Ref<Zemble::TextAsset> stream = Zemble::Object::Create<Zemble::TextAsset>(OneClusterStream());
    static Zemble::Ref<Zemble::Texture2D> texture = Zemble::Object::Create<Zemble::Texture2D>(4, 4);
    static Zemble::Ref<Zemble::Shader> shader = Zemble::Shader::Create("Fuzz/Cluster");
    if (!value.is_object() || !value.contains("asset") || !value["asset"].is_string()) return nullptr;
    const std::string name = value["asset"].get<std::string>();
    if (name == "stream") return stream.get();
    if (name == "texture") return texture.get();
    if (name == "shader") return shader.get();
    return nullptr;
}

void ReadAsset(const std::string& text) {
    ClusterData* cluster = FuzzSupport::ReadDataAsset<ClusterData>(text, Resolve);
    if (!cluster) return;
    cluster->IsValid();
    Zemble::Object::DestroyImmediate(cluster);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    ClusterData::RegisterType();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0 && data[0] == '{') {
        ReadAsset(FuzzSupport::Text(data, size));
        return 0;
    }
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
