/*
 * Loads a baked cluster asset into persistent index and vertex arrays and decides whether its
 * records may be used. Load first drops the arrays of an earlier load, reads the text asset, fills
 * empty atlas slots, then runs CheckRecords over the arrays and the serialized lists. The outcome
 * is kept in valid_, which IsValid reports and DisposeArrays clears. A failure is logged and
 * leaves the data invalid instead of throwing.
 */
#include "render/modules/cluster/ClusterData.h"

#include <algorithm>
#include <map>

#include "platform/engine/base/Debug.h"
#include "render/modules/cluster/ClusterCore.h"
#include "render/modules/cluster/ClusterFileStreamReader.h"

namespace Vesk::Rendering::SRP::Cluster {

namespace {
// The static map is shared by all assets and its Ref keeps each texture alive, so a name is built
// once. The colour counts on the first call for a name only; later calls get the cached texture
// whatever colour they pass.
Zemble::Texture2D* Solid(const char* name, const Zemble::Color& color) {
    static std::map<std::string, Zemble::Ref<Zemble::Texture2D>> made;
    auto& slot = made[name];
    if (!slot) {
        auto* t = Zemble::Object::Create<Zemble::Texture2D>(4, 4);
        t->SetName(name);
        t->FillSlice(color, 0, 0);
        t->Apply(false);
        t->SetHideFlags(Zemble::HideFlags::DontUnloadUnusedAsset);
        slot = t;
    }
    return slot.get();
}
} // namespace

void ClusterData::RegisterType() {
    using SO = Zemble::ScriptableObject;
    // A repeated call returns here, so the type is registered once.
    if (SO::FindType(kTypeName)) return;
    using D = ClusterData;
    SO::RegisterType<D>(kTypeName, {SO::MakeField("textAsset", &D::textAsset), SO::MakeField("clusterTextureAtlas", &D::clusterTextureAtlas),
                                    SO::MakeField("lightmapAtlas", &D::lightmapAtlas), SO::MakeField("clusterDataCSList", &D::clusterDataCSList),
                                    SO::MakeField("clusterBatchList", &D::clusterBatchList),
                                    SO::MakeField("clusterPerObjectDataCSList", &D::clusterPerObjectDataCSList),
                                    SO::MakeField("clusterPerObjectDataVSList", &D::clusterPerObjectDataVSList)});
}

// A misspelled or unknown name also ends up as white, without an error.
Zemble::Texture2D* ClusterData::GetBuiltinTexture(const std::string& name) {
    if (name == "black") return Zemble::Texture2D::blackTexture();
    if (name == "gray") return Zemble::Texture2D::grayTexture();
    if (name == "bump") return Solid("bump", Zemble::Color(0.5f, 0.5f, 1.0f, 0.5f));
    if (name == "red") return Solid("red", Zemble::Color(1, 0, 0, 1));
    return Zemble::Texture2D::whiteTexture();
}

// The IsCreated tests and the reset handles let this run repeatedly, or before a load, without
// disposing an array twice.
void ClusterData::DisposeArrays() {
    if (indices.IsCreated()) indices.Dispose();
    if (vertices.IsCreated()) vertices.Dispose();
    indices = {};
    vertices = {};
    valid_ = false;
}

void ClusterData::Load() {
    DisposeArrays();
    std::string error;
    std::optional<ClusterStream> stream = ClusterFileStreamReader::Read(textAsset.get(), error);
    if (!stream) {
        Zemble::Debug::LogError("[ClusterData] " + name() + ": the cluster data is damaged (" + error + "); nothing is drawn", this);
        // Resets what an earlier successful load may have left, so no old vertex count or scale
        // outlives its arrays.
        verticesCount = 0;
        verticesScale = verticesUVScale = 1.0f;
    } else {
        verticesCount = stream->verticesCount;
        verticesScale = stream->verticesScale;
        verticesUVScale = stream->verticesUVScale;
        // Persistent allocations last until DisposeArrays releases them, which is why Load calls
        // it first.
        indices = Zemble::NativeArray<int32_t>(std::span<const int32_t>(stream->indices), Zemble::Allocator::Persistent);
        vertices = Zemble::NativeArray<uint32_t>(std::span<const uint32_t>(stream->vertices), Zemble::Allocator::Persistent);
    }
    for (ClusterTextureAtlas& atlas : clusterTextureAtlas) {
        // The list only grows: three default names and one texture give three slots, of which the
        // two new ones are filled below. Textures beyond the names stay as they are.
        if (atlas.subTextures.size() < atlas.defaultTextureNames.size()) atlas.subTextures.resize(atlas.defaultTextureNames.size());
        for (size_t slot = 0; slot < atlas.subTextures.size() && slot < atlas.defaultTextureNames.size(); ++slot) {
            if (!atlas.subTextures[slot] && !atlas.defaultTextureNames[slot].empty())
                atlas.subTextures[slot] = GetBuiltinTexture(atlas.defaultTextureNames[slot]);
        }
    }
    // CheckRecords reads the arrays and counts set above, so it has to come after them; without a
    // stream it is not called.
    valid_ = stream && CheckRecords();
    // An asset with no indices, vertices or batches is invalid too but stays quiet. This error is
    // for a populated stream whose records fail the check.
    if (stream && !valid_ && indices.Length() > 0 && vertices.Length() > 0 && !clusterBatchList.empty() && verticesCount != 0 &&
        verticesScale > 0.0f) {
        Zemble::Debug::LogError("[ClusterData] " + name() + ": the cluster records do not match the stream; nothing is drawn", this);
    }
}

// The checks build on one another: the later loops index the lists directly with numbers that the
// earlier ones have proved in range, so their order matters.
bool ClusterData::CheckRecords() const {
    // The negated comparison also rejects a NaN scale, which a test for <= 0 would let through.
    if (indices.Length() == 0 || vertices.Length() == 0 || clusterBatchList.empty() || verticesCount == 0 || !(verticesScale > 0.0f)) return false;
    // The product is taken in 64 bits, since a large vertex count could wrap in 32. With three
    // words per vertex, 1000 vertices need at least 3000 words.
    if (uint64_t(vertices.Length()) < uint64_t(verticesCount) * uint64_t(ClusterCore::wordsPerVertex)) return false;
    const int64_t clusters = int64_t(clusterDataCSList.size()), batches = int64_t(clusterBatchList.size());
    const int64_t objects = int64_t(std::min(clusterPerObjectDataCSList.size(), clusterPerObjectDataVSList.size()));
    if (clusterPerObjectDataCSList.size() != clusterPerObjectDataVSList.size()) return false;
    // With n batches, numbers that are in range and never repeat must cover 0 to n - 1. For three
    // batches, 0, 2, 2 fails at the second 2.
    std::vector<bool> seen(size_t(batches), false);
    for (const ClusterBatchItemData& b : clusterBatchList) {
        if (b.batchIndex < 0 || b.batchIndex >= batches || seen[size_t(b.batchIndex)]) return false;
        seen[size_t(b.batchIndex)] = true;
        // The sum is 64-bit so that it can't overflow. An offset of 90 with 20 clusters fails in a
        // list of 100, as 110 is past the end.
        if (b.batchClusterCount < 0 || b.bufferOffset < 0 || int64_t(b.bufferOffset) + b.batchClusterCount > clusters) return false;
        for (int16_t o : b.objectIndexList)
            if (o < 0 || o >= objects) return false;
    }
    for (const ClusterPerClusterDataCS& c : clusterDataCSList) {
        if (c.batchIndex < 0 || c.batchIndex >= batches || c.objectIndex < 0 || c.objectIndex >= objects) return false;
    }
    const int64_t indexCount = indices.Length();
    for (int64_t o = 0; o < objects; ++o) {
        const ClusterPerObjectDataCS& cs = clusterPerObjectDataCSList[size_t(o)];
        const ClusterPerObjectDataVS& vs = clusterPerObjectDataVSList[size_t(o)];
        // An offset equal to the count passes here, so an object without clusters may point at the
        // end. Real reads are bounded by the cluster loop below.
        for (const auto* offsets : {&cs.vertexBufferOffset, &vs.vertexBufferOffset})
            if (*offsets < 0 || *offsets > int64_t(verticesCount)) return false;
        if (cs.indicesBufferOffset < 0 || cs.indicesBufferOffset > indexCount || vs.indicesBufferOffset < 0 || vs.indicesBufferOffset > indexCount)
            return false;
        if (cs.clusterBufferOffset < 0 || cs.clusterBufferOffset > clusters || vs.clusterBufferOffset < 0 || vs.clusterBufferOffset > clusters)
            return false;
    }
    // Each cluster's indices, past its object's vertex offset, stay inside the vertices.
    for (int64_t c = 0; c < clusters; ++c) {
        const ClusterPerClusterDataCS& cluster = clusterDataCSList[size_t(c)];
        const ClusterPerObjectDataCS& object = clusterPerObjectDataCSList[size_t(cluster.objectIndex)];
        // For an object with index offset 384 and first cluster 2, cluster 5 starts at 384 + 3 x
        // 192 = 960 and its last index is at 1151.
        const int64_t first = int64_t(object.indicesBufferOffset) + (c - object.clusterBufferOffset) * ClusterCore::indicesPerCluster;
        if (c < object.clusterBufferOffset || first < 0 || first + ClusterCore::indicesPerCluster > indexCount) return false;
        for (int64_t i = first; i < first + ClusterCore::indicesPerCluster; ++i) {
            const int64_t v = int64_t(object.vertexBufferOffset) + indices[int(i)];
            // The raw index is tested on its own because a negative one could be hidden by the
            // object's vertex offset and still give a v in range.
            if (indices[int(i)] < 0 || v >= int64_t(verticesCount)) return false;
        }
    }
    return true;
}

bool ClusterData::IsValid() const { return valid_ && indices.IsCreated() && vertices.IsCreated(); }

} // namespace Vesk::Rendering::SRP::Cluster
