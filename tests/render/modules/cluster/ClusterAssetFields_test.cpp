// The cluster data asset and the cluster settings as a bundle carries them: the stream as a text
// asset, the GPU records packed exactly as uploaded, the batches and atlases as records, every
// asset reference resolved inside the bundle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/PackedArray.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/assets/Texture2D.h"
#include "render/modules/cluster/ClusterData.h"
#include "render/pipeline/settings/ClusterSetting.h"
#include "render/pipeline/driver/PipelineDataTypes.h"
#include "support/LogCapture.h"
#include "tools/bundle-packer/BundlePacker.h"

namespace fs = std::filesystem;
using namespace Vesk::Rendering::SRP;
using namespace Vesk::Rendering::SRP::Cluster;
using nlohmann::json;

namespace {

// Encodes records into the packed text that a document field carries, so the documents and the
// expected values come from the same structs.
template <class T>
std::string Packed(const std::vector<T>& values) {
    return Zemble::PackedArray::Encode<T>(std::span<const T>(values));
}

// Builds the object form of an asset reference, one member named asset that holds the path.
json Ref(const std::string& asset) { return {{"asset", asset}}; }

// One object of one cluster: 192 indices over 4 vertices of three words each.
std::string Stream(int32_t indexCount) {
    // The header takes 20 bytes: vertex count at 0, scale at 4, uv scale at 8, index count at 12
    // and vertex word count at 16. The given index count goes only into the header, while the body
    // holds 192 indices whatever it says. A count of 192 therefore makes a consistent stream of 20
    // + 768 + 48 = 836 bytes, and a larger one makes a stream that ends too early.
    std::vector<uint8_t> out(20);
    const uint32_t vertices = 4;
    const float scale = 0.01f, uv = 0.5f;
    const int32_t words = 12;
    std::memcpy(out.data(), &vertices, 4), std::memcpy(out.data() + 4, &scale, 4), std::memcpy(out.data() + 8, &uv, 4);
    std::memcpy(out.data() + 12, &indexCount, 4), std::memcpy(out.data() + 16, &words, 4);
    for (int32_t i = 0; i < 192; ++i) {
        // The indices run 0, 1, 2, 3, 0 and so on, which keeps them below the vertex count of 4.
        const int32_t v = i % 4;
        out.insert(out.end(), reinterpret_cast<const uint8_t*>(&v), reinterpret_cast<const uint8_t*>(&v) + 4);
    }
    // Adds the 12 vertex words as 48 bytes of value 1; their content is not checked, just their
    // length has to fit the header.
    out.resize(out.size() + 4 * words, 1);
    return std::string(out.begin(), out.end());
}

// Used both to write the document and as the expected value, so the record read back can be
// compared byte by byte. Fields not set here keep the struct's defaults.
ClusterPerClusterDataCS Cluster0() {
    ClusterPerClusterDataCS c;
    c.id = 7;
    c.center = Zemble::Vector3(1, 2, 3);
    c.extents = Zemble::Vector3(0.5f, 0.5f, 0.5f);
    c.coneNormal = Zemble::Vector3(0, 1, 0);
    c.sinConeAngle = 0.25f;
    return c;
}

// Supplies the vertex-shader record and also the matrix of the compute record, so both lists
// describe the same object.
ClusterPerObjectDataVS Object0() {
    ClusterPerObjectDataVS o;
    o.matrics = Zemble::Matrix4x4::Translate(Zemble::Vector3(10, 0, 0));
    o.lightmapIndex = 0;
    o.lightmapST = Zemble::Vector4(0.5f, 0.5f, 0, 0.5f);
    return o;
}

// The stream name is the one thing that differs between the valid and the damaged asset; the other
// fields are the same in both. The second sub-texture is null on purpose and lines up with the
// default name bump.
json DataDocument(const std::string& stream) {
    ClusterPerObjectDataCS cs;
    cs.matrics = Object0().matrics;
    // In the JSON library a brace list made up of pairs that begin with a string becomes an
    // object, and any other list becomes an array. The extra pair of braces around the atlas and
    // the batch is what makes each a list of one record; without it the field would be an object.
    return {{"type", "ClusterData"},
            {"fields",
             {{"textAsset", Ref("assets/cluster/" + stream)},
              {"clusterTextureAtlas",
               {{{"wrapMode", 1}, {"filterMode", 0}, {"defaultTextureNames", {"white", "bump"}},
                 {"subTextures", {Ref("assets/cluster/albedo.png"), nullptr}}}}},
              {"lightmapAtlas", {Ref("assets/cluster/lightmap.png")}},
              {"clusterDataCSList", Packed(std::vector<ClusterPerClusterDataCS>{Cluster0()})},
              {"clusterBatchList",
               {{{"batchIndex", 0},
                 {"batchClusterCount", 1},
                 {"isLightmapOn", true},
                 {"renderQueue", 2450},
                 {"shader", Ref("assets/cluster/clusterlit.shader")},
                 {"keywords", {"_ALPHATEST_ON"}},
                 {"textureNames", {"_MainTex", "_BumpMap"}},
                 {"texturePositions", {{{"x", 0}, {"y", 0}}, {{"x", 0}, {"y", 1}}}},
                 {"materialProperties", {0.5, 1}},
                 {"objectIndexList", {0}}}}},
              {"clusterPerObjectDataCSList", Packed(std::vector<ClusterPerObjectDataCS>{cs})},
              {"clusterPerObjectDataVSList", Packed(std::vector<ClusterPerObjectDataVS>{Object0()})}}}};
}

// Creates missing parent folders first and writes in binary mode, because the cluster streams hold
// raw bytes that must not be changed by newline translation.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The bundle is packed once for the suite from files written to a temporary folder, and each test
// that needs it opens it again through Open. The destructor unloads the bundles, so no loaded
// asset passes from one test to the next.
class ClusterAssetFields : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes running side by side out of each other's folders,
        // and removing the folder first clears what an earlier process with the same id may have
        // left.
        root = fs::temp_directory_path() / ("cluster-asset-fields-" + std::to_string(::getpid()));
        fs::remove_all(root);
        const fs::path src = root / "src", assets = src / "Assets" / "Cluster";
        fs::create_directories(assets);
        // Both textures are copies of one picture, so the tests tell them apart by object and not
        // by content.
        for (const char* png : {"albedo.png", "lightmap.png"})
            fs::copy_file(HOST_SOURCE_DIR "/tests/fixtures/render/game/Assets/Render/Ramp.png", assets / png);
        Write(assets / "scene.bytes", Stream(192));
        // Claims 1,073,741,824 indices in the header, which would need 4 GiB, while 192 follow.
        Write(assets / "short.bytes", Stream(1 << 30));
        Write(assets / "ClusterLit.shader", R"({"name": "Vesk/ClusterLit", "passes": [{"name": "Forward"}, {"name": "DepthOnly"}]})");
        Write(assets / "ClusterCulling.compute", R"({"name": "Vesk/ClusterCulling", "kernels": ["CSClear", "CSCull"]})");
        Write(assets / "Scene.asset", DataDocument("scene.bytes").dump());
        Write(assets / "Broken.asset", DataDocument("short.bytes").dump());
        Write(assets / "Clusters.asset", json{{"type", "ClusterSetting"},
                                              {"fields",
                                               {{"useCluster", true},
                                                {"cullingShader", Ref("assets/cluster/clusterculling.compute")},
                                                {"useTriangleCulling", true},
                                                {"triangleCullingShader", Ref("assets/cluster/clusterculling.compute")}}}}
                                             .dump());
        json files = json::array();
        // Lists whatever the folder holds, so the files have to be written before this point. With
        // all of them in one bundle, the references between them resolve without a second bundle.
        for (const auto& e : fs::directory_iterator(assets)) files.push_back("Assets/Cluster/" + e.path().filename().string());
        Write(src / "bundles.json", json{{"manifest", "AssetBundle"}, {"bundles", {{"scene/clusters", files}}}}.dump());
        auto result = Packer::BundlePacker().Pack(src.string(), (root / "out").string());
        ASSERT_TRUE(result.ok) << result.error;
    }
    static void TearDownTestSuite() { fs::remove_all(root); }
    ClusterAssetFields() {
        // The documents name their types as text, so the types must be registered before a test
        // loads an asset or creates one from JSON.
        ClusterData::RegisterType();
        PipelineDataTypes::Register();
    }
    ~ClusterAssetFields() override { Zemble::AssetBundle::UnloadAllAssetBundles(true); }

    // The packed file name has a suffix after "clusters-", so the file is found by its prefix;
    // rfind with position 0 matches at the start of the name only. Returns null when no name
    // matches, which the callers check before using the bundle.
    static Zemble::AssetBundle* Open() {
        for (const auto& e : fs::directory_iterator(root / "out" / "AssetBundle" / "scene"))
            if (e.path().filename().string().rfind("clusters-", 0) == 0) return Zemble::AssetBundle::LoadFromFile(e.path().string());
        return nullptr;
    }

    static inline fs::path root;
    testsupport::LogCapture log;
};

TEST_F(ClusterAssetFields, ABundledClusterSceneReadsItsRecordsAndIsValid) {
    Zemble::AssetBundle* bundle = Open();
    ASSERT_NE(bundle, nullptr);
    // The cast gives null both for an asset that failed to load and for one of another type, so
    // the logged errors are printed to tell the two apart.
    auto* data = dynamic_cast<ClusterData*>(bundle->LoadAsset<Zemble::ScriptableObject>("assets/cluster/scene.asset"));
    ASSERT_NE(data, nullptr) << ::testing::PrintToString(log.Errors());
    EXPECT_TRUE(data->IsValid()) << ::testing::PrintToString(log.Errors());
    // Compares pointers: the reference in the data must be the very object the bundle returns for
    // that path, not a second copy.
    EXPECT_EQ(data->textAsset.get(), bundle->LoadAsset<Zemble::TextAsset>("assets/cluster/scene.bytes"));
    EXPECT_EQ(data->indices.Length(), 192);
    EXPECT_EQ(data->verticesCount, 4u);

    ASSERT_EQ(data->clusterDataCSList.size(), 1u);
    // Compares the whole record, including fields Cluster0 leaves at their defaults. The cast
    // gives the temporary an address, and it lives until the end of the full expression, which
    // covers the memcmp call.
    EXPECT_EQ(std::memcmp(&data->clusterDataCSList[0], &static_cast<const ClusterPerClusterDataCS&>(Cluster0()), sizeof(ClusterPerClusterDataCS)), 0);
    ASSERT_EQ(data->clusterPerObjectDataVSList.size(), 1u);
    const ClusterPerObjectDataVS expected = Object0();
    EXPECT_EQ(std::memcmp(&data->clusterPerObjectDataVSList[0], &expected, sizeof(ClusterPerObjectDataVS)), 0);
    ASSERT_EQ(data->clusterPerObjectDataCSList.size(), 1u);
    EXPECT_EQ(data->clusterPerObjectDataCSList[0].matrics, expected.matrics);

    ASSERT_EQ(data->clusterBatchList.size(), 1u);
    const ClusterBatchItemData& batch = data->clusterBatchList[0];
    EXPECT_EQ(batch.shader.get(), bundle->LoadAsset<Zemble::Shader>("assets/cluster/clusterlit.shader"));
    EXPECT_TRUE(batch.isLightmapOn);
    // The document stores the plain number 2450, which must equal the constant the batch code
    // uses.
    EXPECT_EQ(batch.renderQueue, ClusterBatchItemData::kAlphaTestQueue);
    EXPECT_EQ(batch.keywords, std::vector<std::string>{"_ALPHATEST_ON"});
    EXPECT_EQ(batch.texturePositions[1], Zemble::Vector2(0, 1));
    EXPECT_EQ(batch.materialProperties, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(batch.objectIndexList, std::vector<int16_t>{0});

    ASSERT_EQ(data->clusterTextureAtlas.size(), 1u);
    const ClusterTextureAtlas& atlas = data->clusterTextureAtlas[0];
    // The document's numbers 1 and 0 arrive as the enum values Clamp and Point.
    EXPECT_EQ(atlas.wrapMode, Zemble::TextureWrapMode::Clamp);
    EXPECT_EQ(atlas.filterMode, Zemble::FilterMode::Point);
    ASSERT_EQ(atlas.subTextures.size(), 2u);
    EXPECT_EQ(atlas.subTextures[0].get(), bundle->LoadAsset<Zemble::Texture2D>("assets/cluster/albedo.png"));
    // The null at index 1 is replaced by the built-in texture named at index 1 of the default
    // names, so the two lists have to stay in step.
    EXPECT_EQ(atlas.subTextures[1].get(), ClusterData::GetBuiltinTexture("bump")) << "an empty slot takes its default texture";
    ASSERT_EQ(data->lightmapAtlas.size(), 1u);
    EXPECT_EQ(data->lightmapAtlas[0].get(), bundle->LoadAsset<Zemble::Texture2D>("assets/cluster/lightmap.png"));
    // Checked after the bundle has supplied the references above, so a fallback or a failed lookup
    // that only logged would still show up.
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());

    // The settings the renderer reads take their kernels from the bundle too.
    auto* setting = dynamic_cast<ClusterSetting*>(bundle->LoadAsset<Zemble::ScriptableObject>("assets/cluster/clusters.asset"));
    ASSERT_NE(setting, nullptr) << ::testing::PrintToString(log.Errors());
    auto* culling = bundle->LoadAsset<Zemble::ComputeShader>("assets/cluster/clusterculling.compute");
    ASSERT_NE(culling, nullptr);
    // Two fields that name the same path share one compute shader object.
    EXPECT_EQ(setting->cullingShader.get(), culling);
    EXPECT_EQ(setting->triangleCullingShader.get(), culling);
}

// Damage in the stream does not stop the asset from loading: the object exists, but IsValid is
// false, and the single error carries the asset's name so that it can be found among others.
TEST_F(ClusterAssetFields, ADamagedBundledStreamNamesItsAssetAndDrawsNothing) {
    Zemble::AssetBundle* bundle = Open();
    ASSERT_NE(bundle, nullptr);
    auto* data = dynamic_cast<ClusterData*>(bundle->LoadAsset<Zemble::ScriptableObject>("assets/cluster/broken.asset"));
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->IsValid());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("[ClusterData] Broken: the cluster data is damaged"), std::string::npos) << log.Errors()[0];
}

// A value a field cannot take refuses the asset with the path to it; a table of documents.
TEST_F(ClusterAssetFields, AValueAFieldCannotTakeIsRefusedWithItsPath) {
    // Stands in for the bundle: the context below looks references up here by short name. Both
    // objects are made by the test and destroyed at its end.
    std::map<std::string, Zemble::Ref<Zemble::Object>> assets;
    assets["albedo"] = Zemble::Object::Create<Zemble::Texture2D>(4, 4);
    assets["lit"] = Zemble::Shader::Create("Test/ClusterLit");
    Zemble::SerializeContext context;
    // Returns null for a value that is not an object, for one without an asset member and for an
    // unknown name. The rows use known names of the wrong type, so the refusal comes from the type
    // check and not from a failed lookup.
    context.readObject = [&](const json& value) -> Zemble::Object* {
        auto it = value.is_object() ? assets.find(value.value("asset", std::string())) : assets.end();
        return it == assets.end() ? nullptr : it->second.get();
    };
    // One byte short of a 56-byte cluster record, so the length is not a multiple of the record
    // size.
    const std::vector<uint8_t> fiftyFive(55, 0);
    // The fields go into a ClusterData document as they are, and expected is a part of the error
    // text that must appear. Positions in the path count from zero: in the list 0, 1.5 the bad
    // value is reported as objectIndexList[1].
    struct Row {
        const char* name;
        json fields;
        const char* expected;
    } rows[] = {
        {"clusters of no whole records", {{"clusterDataCSList", Zemble::PackedArray::EncodeBase64(fiftyFive)}},
         "field clusterDataCSList of data type ClusterData: is not packed data of 56-byte elements"},
        {"records as an array", {{"clusterPerObjectDataVSList", json::array()}}, "must be packed text, not array"},
        {"a texture as the batch shader", {{"clusterBatchList", {{{"shader", Ref("albedo")}}}}},
         "clusterBatchList[0].shader: refers to a Texture2D"},
        {"a fractional object index", {{"clusterBatchList", {{{"objectIndexList", {0, 1.5}}}}}}, "clusterBatchList[0].objectIndexList[1]: "},
        {"a shader as a sub-texture", {{"clusterTextureAtlas", {{{"subTextures", {Ref("lit")}}}}}},
         "clusterTextureAtlas[0].subTextures[0]: refers to a Shader"},
        {"an unknown batch member", {{"clusterBatchList", {{{"batchIdx", 0}}}}}, "clusterBatchList[0]: has no member \"batchIdx\""},
    };
    for (const Row& r : rows) {
        std::string error;
        Zemble::ScriptableObject* made = Zemble::ScriptableObject::CreateFromJson(json{{"type", "ClusterData"}, {"fields", r.fields}}, context, error);
        EXPECT_EQ(made, nullptr) << r.name;
        // A document that was accepted by mistake still leaves an object behind; it is destroyed
        // so that the remaining rows run without it.
        if (made) Zemble::Object::DestroyImmediate(made);
        EXPECT_NE(error.find(r.expected), std::string::npos) << r.name << ": " << error;
    }
    for (auto& [name, asset] : assets) Zemble::Object::DestroyImmediate(asset.get());
}

} // namespace
