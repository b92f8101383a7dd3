/*
 * Builds cluster streams byte by byte and checks both how they are read and how a ClusterData
 * judges the records that refer to them. The helper at the top fixes the layout the tests rely on:
 * a 20-byte header, then the indices, then the vertex words. The stream tests hand such bytes
 * straight to the reader. The fixture's tests wrap them in a text asset, attach it to a
 * ClusterData and call Enable, after which IsValid gives the verdict, so records are changed
 * before Enable.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/Object.h"
#include "render/modules/cluster/ClusterCore.h"
#include "render/modules/cluster/ClusterData.h"
#include "render/modules/cluster/ClusterFileStreamReader.h"
#include "support/LogCapture.h"

using namespace Vesk::Rendering::SRP::Cluster;

namespace {

// The header holds the vertex count at byte 0, the vertex scale at 4, the UV scale at 8, the index
// count at 12 and the word count at 16. Both counts are written as passed and not taken from the
// vectors, so a caller can make them disagree with the payload. With three indices, two words and
// a word count of 3 the stream is 20 + 12 + 8 = 40 bytes long while its header asks for 44.
std::vector<uint8_t> Stream(uint32_t vertexCount, float scale, int32_t indexCount, int32_t wordCount, const std::vector<int32_t>& indices,
                            const std::vector<uint32_t>& words, size_t trailing = 0) {
    std::vector<uint8_t> out(20);
    auto put = [&](size_t at, const void* v) { std::memcpy(out.data() + at, v, 4); };
    const float uv = 0.5f;
    put(0, &vertexCount), put(4, &scale), put(8, &uv), put(12, &indexCount), put(16, &wordCount);
    for (int32_t i : indices) out.insert(out.end(), reinterpret_cast<const uint8_t*>(&i), reinterpret_cast<const uint8_t*>(&i) + 4);
    for (uint32_t w : words) out.insert(out.end(), reinterpret_cast<const uint8_t*>(&w), reinterpret_cast<const uint8_t*>(&w) + 4);
    // The filler is not zero, so trailing bytes taken for data would show up in a comparison.
    out.resize(out.size() + trailing, 0xEE);
    return out;
}

// The 19-byte row is one byte short of a header. The row with counts of 2^30 is about arithmetic:
// 4 * 2^30 is 2^32, which becomes 0 in 32 bits, and the two counts together exceed an int32_t. A
// length check done in 32 bits could therefore accept this 40-byte stream.
TEST(ClusterStream, ReaderChecksCountsAgainstTheLength) {
    const std::vector<int32_t> idx{0, 1, 2};
    const std::vector<uint32_t> words{7, 8};
    struct Row {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
    } rows[] = {
        {"exact", Stream(1, 1, 3, 2, idx, words), true},
        {"trailing bytes ignored", Stream(1, 1, 3, 2, idx, words, 9), true},
        {"short header", std::vector<uint8_t>(19, 0), false},
        {"negative index count", Stream(1, 1, -1, 2, {}, words), false},
        {"negative word count", Stream(1, 1, 3, -5, idx, {}), false},
        {"counts of 2^30 each", Stream(1, 1, 1 << 30, 1 << 30, idx, words), false},
        {"one word short", Stream(1, 1, 3, 3, idx, words), false},
    };
    for (const Row& r : rows) {
        std::string error;
        auto s = ClusterFileStreamReader::Read(std::span<const uint8_t>(r.bytes), error);
        EXPECT_EQ(s.has_value(), r.ok) << r.name << ": " << error;
        if (s) {
            EXPECT_EQ(s->indices, idx) << r.name;
            EXPECT_EQ(s->vertices, words) << r.name;
            EXPECT_EQ(s->verticesUVScale, 0.5f);
        } else {
            // A refused stream must come with a message, since error is the caller's only account
            // of what was wrong.
            EXPECT_FALSE(error.empty()) << r.name;
        }
    }
    std::string error;
    // A null asset is not a failure: the result is present, has no indices and keeps a vertex
    // scale of 1. The cast selects the overload that takes a text asset.
    auto none = ClusterFileStreamReader::Read(static_cast<const Zemble::TextAsset*>(nullptr), error);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->indices.empty());
    EXPECT_EQ(none->verticesScale, 1.0f);
}

// Blocks of several MiB take the reader's path for big blocks (room reserved past the words, on
// huge pages): every word arrives in order and the sizes are the counts.
TEST(ClusterStream, BigBlocksReadWordForWord) {
    constexpr int32_t kIndices = 2'500'001, kWords = 2'200'003;
    std::vector<int32_t> indices(kIndices);
    std::vector<uint32_t> words(kWords);
    // The products are formed in uint32_t, where wrapping is defined. Both multipliers are odd, so
    // no value repeats within its block, and a block read shifted or out of order cannot compare
    // equal.
    for (int32_t i = 0; i < kIndices; ++i) indices[size_t(i)] = int32_t(uint32_t(i) * 2654435761u);
    for (int32_t i = 0; i < kWords; ++i) words[size_t(i)] = uint32_t(i) * 40503u + 7u;
    // Stream writes just the header here, and the two blocks are copied in whole. The indices take
    // 10,000,004 bytes, so the words begin at byte 10,000,024.
    std::vector<uint8_t> bytes = Stream(9, 0.25f, kIndices, kWords, {}, {});
    bytes.resize(20 + 4 * (size_t(kIndices) + size_t(kWords)));
    std::memcpy(bytes.data() + 20, indices.data(), 4 * size_t(kIndices));
    std::memcpy(bytes.data() + 20 + 4 * size_t(kIndices), words.data(), 4 * size_t(kWords));
    std::string error;
    auto s = ClusterFileStreamReader::Read(std::span<const uint8_t>(bytes), error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->indices.size(), indices.size());
    EXPECT_TRUE(s->indices == indices);
    EXPECT_EQ(s->vertices.size(), words.size());
    EXPECT_TRUE(s->vertices == words);
    EXPECT_EQ(s->verticesCount, 9u);
    EXPECT_EQ(s->verticesScale, 0.25f);
}

// One object of one cluster in one batch: 192 indices over 4 vertices.
class ClusterDataTest : public ::testing::Test {
protected:
    // The records agree with the stream: 192 indices make 64 triangles, their values 0 to 3 stay
    // inside the 4 vertices, and 12 words give three to a vertex. Nothing is enabled yet, so a
    // test can still change the records.
    ClusterDataTest() {
        std::vector<int32_t> idx(192);
        for (int i = 0; i < 192; ++i) idx[size_t(i)] = i % 4;
        text = Zemble::Object::Create<Zemble::TextAsset>(Stream(4, 0.01f, 192, 12, idx, std::vector<uint32_t>(12, 1)));
        data = Zemble::Object::Create<ClusterData>();
        data->SetName("SceneClusters");
        data->textAsset = text;
        data->clusterBatchList.resize(1);
        data->clusterBatchList[0].batchClusterCount = 1;
        data->clusterDataCSList.resize(1);
        data->clusterPerObjectDataCSList.resize(1);
        data->clusterPerObjectDataVSList.resize(1);
    }
    ~ClusterDataTest() override {
        Zemble::Object::DestroyImmediate(data.get());
        Zemble::Object::DestroyImmediate(text.get());
    }
    testsupport::LogCapture log;
    Zemble::Ref<Zemble::TextAsset> text;
    Zemble::Ref<ClusterData> data;
};

// The undamaged data is checked first, so that a refused row can be put down to its damage. Some
// rows sit right on a limit: a vertex offset of 1 turns the highest index 3 into 4, one past the
// last vertex, and a batch offset of 1 plus its one cluster reaches 2 of 1.
TEST_F(ClusterDataTest, ConsistentRecordsAreValidAndEachDamageIsNot) {
    data->Enable();
    EXPECT_TRUE(data->IsValid());
    EXPECT_EQ(data->indices.Length(), 192);
    struct Row {
        const char* name;
        std::function<void(ClusterData&)> damage;
    } rows[] = {
        {"batch number out of range", [](ClusterData& d) { d.clusterBatchList[0].batchIndex = 1; }},
        {"batch number twice", [](ClusterData& d) { d.clusterBatchList.push_back(d.clusterBatchList[0]); }},
        {"batch range past the clusters", [](ClusterData& d) { d.clusterBatchList[0].bufferOffset = 1; }},
        {"cluster of a missing batch", [](ClusterData& d) { d.clusterDataCSList[0].batchIndex = 3; }},
        {"cluster of a missing object", [](ClusterData& d) { d.clusterDataCSList[0].objectIndex = 1; }},
        {"object vertex offset past the vertices", [](ClusterData& d) { d.clusterPerObjectDataCSList[0].vertexBufferOffset = 5; }},
        {"object vertex offset pushing indices out", [](ClusterData& d) { d.clusterPerObjectDataCSList[0].vertexBufferOffset = 1; }},
        {"object index offset past the indices", [](ClusterData& d) { d.clusterPerObjectDataVSList[0].indicesBufferOffset = 200; }},
        {"batch object list out of range", [](ClusterData& d) { d.clusterBatchList[0].objectIndexList = {4}; }},
        {"no batches", [](ClusterData& d) { d.clusterBatchList.clear(); }},
        {"vertex count 0", [](ClusterData& d) { d.textAsset = Zemble::Object::Create<Zemble::TextAsset>(Stream(0, 1, 0, 0, {}, {})); }},
    };
    // Every row damages a fresh copy, so damage does not pile up from row to row. The text asset
    // is shared between the copies; the last row points its copy at another asset and leaves the
    // shared one alone.
    for (const Row& r : rows) {
        auto* copy = Zemble::Object::Create<ClusterData>();
        copy->textAsset = data->textAsset;
        copy->clusterBatchList = data->clusterBatchList;
        copy->clusterDataCSList = data->clusterDataCSList;
        copy->clusterPerObjectDataCSList = data->clusterPerObjectDataCSList;
        copy->clusterPerObjectDataVSList = data->clusterPerObjectDataVSList;
        r.damage(*copy);
        copy->Enable();
        EXPECT_FALSE(copy->IsValid()) << r.name;
        Zemble::Object::DestroyImmediate(copy);
    }
}

// Twelve bytes cannot hold the 20-byte header. The message is found by the name given to the data,
// and a count of exactly 1 also catches a second report of the same failure. Disable must still
// work after an Enable that read nothing.
TEST_F(ClusterDataTest, ADamagedStreamLogsOneErrorNamingTheAsset) {
    data->textAsset = Zemble::Object::Create<Zemble::TextAsset>(std::vector<uint8_t>(12, 0));
    data->Enable();
    EXPECT_FALSE(data->IsValid());
    EXPECT_EQ(log.Count("SceneClusters"), 1);
    EXPECT_EQ(data->verticesCount, 0u);
    data->Disable();
    EXPECT_FALSE(data->indices.IsCreated());
}

// Enable fills the atlas with one slot per name. The bump and red textures are recognised by a
// texel, blue 1 for a flat normal and red 1, while the others are compared by pointer. A name that
// is not known, such as "anything", gives the white texture.
TEST_F(ClusterDataTest, EmptyAtlasSlotsGetBuiltInTexturesByName) {
    ClusterTextureAtlas atlas;
    atlas.defaultTextureNames = {"black", "gray", "bump", "red", "white", "anything", ""};
    data->clusterTextureAtlas.push_back(atlas);
    data->Enable();
    const auto& slots = data->clusterTextureAtlas[0].subTextures;
    ASSERT_EQ(slots.size(), 7u);
    EXPECT_EQ(slots[0].get(), Zemble::Texture2D::blackTexture());
    EXPECT_EQ(slots[1].get(), Zemble::Texture2D::grayTexture());
    EXPECT_NEAR(slots[2]->LoadTexel(0, 0).b, 1.0f, 1e-3);
    EXPECT_NEAR(slots[3]->LoadTexel(0, 0).r, 1.0f, 1e-3);
    EXPECT_EQ(slots[4].get(), Zemble::Texture2D::whiteTexture());
    EXPECT_EQ(slots[5].get(), Zemble::Texture2D::whiteTexture());
    EXPECT_FALSE(slots[6]);
}

} // namespace
