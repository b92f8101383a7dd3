// The terrain asset and the terrain settings as a bundle carries them: layers, splats, detail
// layers (instance lists packed) and the shaders, read from their documents with every asset
// reference resolved inside the bundle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/PackedArray.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/MeshRenderer.h"
#include "render/modules/terrain/SRPTerrainData.h"
#include "render/modules/terrain/TerrainShaderID.h"
#include "render/pipeline/driver/PipelineDataTypes.h"
#include "render/pipeline/settings/TerrainSetting.h"
#include "support/LogCapture.h"
#include "tools/bundle-packer/BundlePacker.h"

namespace fs = std::filesystem;
using namespace Vesk::Rendering::SRP;
using namespace Vesk::Rendering::SRP::Terrain;
using nlohmann::json;

namespace {

// Encodes the whole vector as one base64 text of its raw element bytes, the form in which the
// documents carry heights and instance lists. T has to match the element type of the field that
// reads it, since the text itself carries no type.
template <class T>
std::string Packed(const std::vector<T>& values) {
    return Zemble::PackedArray::Encode<T>(std::span<const T>(values));
}

// Leaves the "type" key out when no type is given. The documents below use both forms, so the
// tests cover typed and untyped references alike.
json Ref(const char* asset, const char* type = nullptr) {
    json ref = {{"asset", asset}};
    if (type) ref["type"] = type;
    return ref;
}

// The terrain asset's document: one patch layer, two splats (the second with a normal map),
// one detail layer of three instances.
json FieldDocument() {
    // Three positions, to go with the three rotations, three scales and three flags further down:
    // the lists describe instances by index and have to be equally long.
    const std::vector<Zemble::Vector3> positions{{1, 0, 2}, {3, 0, 4}, {5, 0, 6}};
    // Samples of a 2 x 2 map, x running fastest: index x + 2 z. The last one, 1.0, is therefore
    // sample (1, 1), which the height check in the first test reads back.
    const std::vector<float> heights{0.0f, 0.25f, 0.5f, 1.0f};
    return {{"type", "SRPTerrainData"},
            {"fields",
             {{"version", "3"},
              {"terrainSize", {{"x", 64}, {"y", 50}, {"z", 64}}},
              {"heightmap",
               {{"heightmapResolution", 2}, {"heights", Packed(heights)}, {"normalmap", Ref("assets/terrain/normal.png", "Texture2D")}}},
              {"terrainSplats",
               {{"splatItemList",
                 {{{"splatTexture", Ref("assets/terrain/rock.png")}, {"roughness", 0.5}},
                  {{"splatTexture", Ref("assets/terrain/grass.png")},
                   {"normalMap", Ref("assets/terrain/normal.png")},
                   {"splatUV", {{"x", 8}, {"y", 8}, {"z", 0}, {"w", 0}}}}}}}},
              {"terrainLayers",
               {{{"layerPath", "World/Ground"},
                 {"splatIdTexture", Ref("assets/terrain/splatid.png")},
                 {"splatControlTexture", Ref("assets/terrain/control.png")},
                 {"terrainTransition", 0.25},
                 {"drawDrivenType", 2}}}},
              {"detailLayers",
               {{{"layerPath", "World/Ground"},
                 {"layerDrivenType", 2},
                 {"detailObjs",
                  {{{"prefab", Ref("assets/terrain/tuft.prefab", "GameObject")},
                    {"positions", Packed(positions)},
                    {"rotaionsOffsetY", {0, 90, 180}},
                    {"scales", Packed(std::vector<float>{1, 1.5f, 2})},
                    {"flags", Packed(std::vector<uint32_t>{0, 1, 2})},
                    {"needNormal", true}}}}}}}}}};
}

// The patch's culling shader is referenced with a type and the detail's without, though both name
// the same file. useGPUDriven and the density culling are left out on purpose of the defaults the
// second test checks.
json SettingDocument() {
    return {{"type", "TerrainSetting"},
            {"fields",
             {{"patch",
               {{"shader", Ref("assets/terrain/terrainlit.shader", "Shader")},
                {"cullingShader", Ref("assets/terrain/patchculling.compute", "ComputeShader")},
                {"useMeshLod", true},
                {"patchMeshLods", {{{"level", 1}, {"cameraDistance", 80}}}}}},
              {"detail", {{"gpuSetting", {{"cullingShader", Ref("assets/terrain/patchculling.compute")}, {"maxCount", 900}}},
                          {"instaningThresoldCount", 8}}}}}};
}

// Creates missing parent folders first, because opening a stream does not. The stream is a
// temporary, so the file is flushed and closed when the statement ends and can be packed or listed
// right after.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Packs one bundle for the whole suite and lets each test open it anew. The source tree is written
// first, then listed, then packed; a test only reads the result, so the tests do not depend on
// their order.
class TerrainAssetFields : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes that run side by side out of each other's folders.
        // An id can come round again, which is why what an earlier run may have left there is
        // removed next.
        root = fs::temp_directory_path() / ("terrain-asset-fields-" + std::to_string(::getpid()));
        fs::remove_all(root);
        const fs::path src = root / "src", assets = src / "Assets" / "Terrain";
        fs::create_directories(assets);
        // All five textures are copies of one picture, so the tests have to tell them apart by
        // object and not by pixels. It also gives the splat textures equal sizes, as slices of one
        // texture array need.
        for (const char* png : {"rock.png", "grass.png", "normal.png", "splatid.png", "control.png"})
            fs::copy_file(HOST_SOURCE_DIR "/tests/fixtures/render/game/Assets/Render/Ramp.png", assets / png);
        fs::copy_file(HOST_SOURCE_DIR "/tests/fixtures/render/game/Assets/Render/Quad.mesh", assets / "tuft.mesh");
        Write(assets / "TerrainLit.shader", R"({"name": "Vesk/TerrainLit", "passes": [{"name": "Forward"}]})");
        Write(assets / "PatchCulling.compute", R"({"name": "Vesk/PatchCulling", "kernels": ["CSClear", "CSCull"]})");
        // A material document names its shader by the name declared inside the shader document,
        // "Vesk/TerrainLit", not by a path as the other references do.
        Write(assets / "Tuft.mat", R"({"shader": "Vesk/TerrainLit"})");
        // The file is written as Assets/Terrain/Tuft.prefab but referred to as
        // assets/terrain/tuft.prefab: references and LoadAsset calls use the lower-case path. The
        // mesh and material named here follow the same rule and have to be in the bundle as well.
        Write(assets / "Tuft.prefab", json{{"name", "Tuft"},
                                           {"components",
                                            {{{"type", "MeshFilter"}, {"fields", {{"sharedMesh", Ref("assets/terrain/tuft.mesh", "Mesh")}}}},
                                             {{"type", "MeshRenderer"},
                                              {"fields", {{"sharedMaterials", {Ref("assets/terrain/tuft.mat", "Material")}}}}}}}}
                                          .dump());
        Write(assets / "Field.asset", FieldDocument().dump());
        Write(assets / "Terrain.asset", SettingDocument().dump());
        json files = json::array();
        // Lists whatever the folder holds by now, so each asset must be written above this line to
        // get into the bundle. The paths are relative to the source folder that is handed to the
        // packer.
        for (const auto& e : fs::directory_iterator(assets)) files.push_back("Assets/Terrain/" + e.path().filename().string());
        Write(src / "bundles.json", json{{"manifest", "AssetBundle"}, {"bundles", {{"terrain/field", files}}}}.dump());
        auto result = Packer::BundlePacker().Pack(src.string(), (root / "out").string());
        ASSERT_TRUE(result.ok) << result.error;
    }
    static void TearDownTestSuite() { fs::remove_all(root); }
    // Runs before each test body. The documents name their types as text, "SRPTerrainData" and
    // "TerrainSetting", so the types have to be registered before a test loads either asset.
    TerrainAssetFields() {
        SRPTerrainData::RegisterType();
        PipelineDataTypes::Register();
    }
    // Unloads after each test, so the next one opens the file again and does not meet a bundle
    // that is still loaded.
    ~TerrainAssetFields() override { Zemble::AssetBundle::UnloadAllAssetBundles(true); }

    // The packed file carries a suffix after "field-" that the test does not know, so the file is
    // found by its prefix. Returns null when there is no such file; the tests assert on that
    // before they use the bundle.
    static Zemble::AssetBundle* Open() {
        // The bundle name "terrain/field" becomes the folder terrain and the file prefix field.
        // rfind with position 0 matches at the very start only, so it works as a starts-with test.
        for (const auto& e : fs::directory_iterator(root / "out" / "AssetBundle" / "terrain"))
            if (e.path().filename().string().rfind("field-", 0) == 0) return Zemble::AssetBundle::LoadFromFile(e.path().string());
        return nullptr;
    }

    // Set once by SetUpTestSuite and read by Open, both static, so it cannot be a member of a
    // single test object.
    static inline fs::path root;
    // Members are built before the constructor body runs, so messages from registering the types
    // are captured too. Each test has its own capture and sees no errors of another.
    testsupport::LogCapture log;
};

// Follows one document from the bundle to the GPU-side arrays: first each member is compared with
// what FieldDocument wrote, then the splats are applied to a material to show that the resolved
// textures can be built from.
TEST_F(TerrainAssetFields, ABundledTerrainReadsItsLayersSplatsDetailsAndHeights) {
    Zemble::AssetBundle* bundle = Open();
    ASSERT_NE(bundle, nullptr);
    // The cast gives null both when loading fails and when an object of another type comes back;
    // the captured errors are printed to tell why.
    auto* data = dynamic_cast<SRPTerrainData*>(bundle->LoadAsset<Zemble::ScriptableObject>("assets/terrain/field.asset"));
    ASSERT_NE(data, nullptr) << ::testing::PrintToString(log.Errors());
    // The checks compare pointers, so they hold only if a reference inside the asset and a load by
    // path yield the same texture object.
    auto texture = [&](const char* name) { return bundle->LoadAsset<Zemble::Texture2D>(name); };

    ASSERT_EQ(data->terrainSplats.splatItemList.size(), 2u);
    const TerrainSplatItem& rock = data->terrainSplats.splatItemList[0];
    const TerrainSplatItem& grass = data->terrainSplats.splatItemList[1];
    EXPECT_EQ(rock.splatTexture.get(), texture("assets/terrain/rock.png"));
    // The first splat has no normalMap key; the reference stays empty and is no error.
    EXPECT_EQ(rock.normalMap.get(), nullptr);
    EXPECT_EQ(rock.roughness, 0.5f);
    EXPECT_EQ(rock.normalScale, 1.0f) << "left out: the default";
    EXPECT_EQ(grass.splatTexture.get(), texture("assets/terrain/grass.png"));
    EXPECT_EQ(grass.normalMap.get(), texture("assets/terrain/normal.png"));
    EXPECT_EQ(grass.splatUV, Zemble::Vector4(8, 8, 0, 0));

    ASSERT_EQ(data->terrainLayers.size(), 1u);
    const TerrainLayer& layer = data->terrainLayers[0];
    EXPECT_EQ(layer.layerPath, "World/Ground");
    EXPECT_EQ(layer.splatIdTexture.get(), texture("assets/terrain/splatid.png"));
    EXPECT_EQ(layer.splatControlTexture.get(), texture("assets/terrain/control.png"));
    EXPECT_EQ(layer.maskTexture.get(), nullptr);
    EXPECT_EQ(layer.terrainTransition, 0.25f);
    // The document gives the number 2. Enum fields are written as numbers; the refusal table below
    // has a row in which the name is turned down.
    EXPECT_EQ(layer.drawDrivenType, TerrainDrawDrivenType::GPUDriven);

    EXPECT_EQ(data->heightmap.heightmapResolution, 2);
    EXPECT_EQ(data->heightmap.normalmap.get(), texture("assets/terrain/normal.png"));
    // The terrain is 64 units wide with two samples per side, so a sample covers 32 units: 40 / 32
    // = 1.25, truncated to 1 on both axes. heights[1 + 2 * 1] is 1.0, times the height of 50 gives
    // 50.
    EXPECT_FLOAT_EQ(data->GetHeight(40, 40, false), 50.0f) << "sample (1, 1) of the packed heights at full height";

    ASSERT_EQ(data->detailLayers.size(), 1u);
    EXPECT_EQ(data->detailLayers[0].layerDrivenType, TerrainDrawDrivenType::GPUDriven);
    ASSERT_EQ(data->detailLayers[0].detailObjs.size(), 1u);
    const TerrainDetailObj& tuft = data->detailLayers[0].detailObjs[0];
    ASSERT_NE(tuft.prefab.get(), nullptr);
    EXPECT_EQ(tuft.prefab->name(), "Tuft");
    EXPECT_NE(tuft.prefab->GetComponent<Zemble::MeshRenderer>(), nullptr);
    EXPECT_EQ(tuft.positions, (std::vector<Zemble::Vector3>{{1, 0, 2}, {3, 0, 4}, {5, 0, 6}}));
    EXPECT_EQ(tuft.rotaionsOffsetY, (std::vector<float>{0, 90, 180})) << "a short list written as an array";
    EXPECT_EQ(tuft.scales, (std::vector<float>{1, 1.5f, 2}));
    EXPECT_EQ(tuft.flags, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_TRUE(tuft.needNormal);
    EXPECT_TRUE(tuft.HasInstanceLists());

    // What was read builds: the splat arrays hold both items, the normal array the one map.
    auto* material = Zemble::Material::Create(Zemble::Shader::Create("Test/Terrain"));
    // Builds the texture arrays from the item list and sets them on the material, from which the
    // next lines fetch them by shader id.
    data->terrainSplats.Apply(*material);
    auto* albedo = dynamic_cast<Zemble::Texture2DArray*>(material->GetTexture(TerrainShaderID::SplatTexture2DArray));
    ASSERT_NE(albedo, nullptr);
    EXPECT_EQ(albedo->depth(), 2);
    auto* normals = dynamic_cast<Zemble::Texture2DArray*>(material->GetTexture(TerrainShaderID::NormalMap2DArray));
    ASSERT_NE(normals, nullptr);
    // Only items that have a normal map take a slice: two splats, one map, depth 1.
    EXPECT_EQ(normals->depth(), 1);
    EXPECT_EQ(data->terrainSplats.GetKeywordFlags(), ShaderKeywordFlag::EnableNormalMap);
    // Disposed before the log is checked, so an error raised while the arrays are released fails
    // the test as well.
    data->Dispose();
    Zemble::Object::DestroyImmediate(material);
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

// Checks that nested groups (patch, detail, detail.gpuSetting) read their shaders from the same
// bundle, and that members the document leaves out keep their defaults.
TEST_F(TerrainAssetFields, ABundledSettingReadsItsShaders) {
    Zemble::AssetBundle* bundle = Open();
    ASSERT_NE(bundle, nullptr);
    auto* setting = dynamic_cast<TerrainSetting*>(bundle->LoadAsset<Zemble::ScriptableObject>("assets/terrain/terrain.asset"));
    ASSERT_NE(setting, nullptr) << ::testing::PrintToString(log.Errors());
    // Loaded on their own and asserted not null, since otherwise the comparisons below would also
    // pass with null on both sides.
    auto* shader = bundle->LoadAsset<Zemble::Shader>("assets/terrain/terrainlit.shader");
    auto* culling = bundle->LoadAsset<Zemble::ComputeShader>("assets/terrain/patchculling.compute");
    ASSERT_NE(shader, nullptr);
    ASSERT_NE(culling, nullptr);
    EXPECT_EQ(setting->patch.shader.get(), shader);
    EXPECT_EQ(setting->patch.cullingShader.get(), culling);
    EXPECT_TRUE(setting->patch.useMeshLod);
    ASSERT_EQ(setting->patch.patchMeshLods.size(), 1u);
    EXPECT_EQ(setting->patch.patchMeshLods[0].level, 1);
    EXPECT_TRUE(setting->patch.useGPUDriven) << "left out: the default";
    // This reference was written without a type and must still give the same object as the typed
    // one under patch.
    EXPECT_EQ(setting->detail.gpuSetting.cullingShader.get(), culling);
    EXPECT_EQ(setting->detail.gpuSetting.maxCount, 900);
    EXPECT_EQ(setting->detail.instaningThresoldCount, 8);
    EXPECT_EQ(setting->detail.gpuSetting.densityCulling.tileSize, 4) << "left out: the default";
}

// A value a field cannot take refuses the asset with the path to it; a table of documents.
TEST_F(TerrainAssetFields, AValueAFieldCannotTakeIsRefusedWithItsPath) {
    // Stands in for a bundle: readObject looks references up here by their "asset" text. It holds
    // one texture and one material, so that a reference of the wrong kind can be made.
    std::map<std::string, Zemble::Ref<Zemble::Object>> assets;
    assets["rock"] = Zemble::Object::Create<Zemble::Texture2D>(4, 4);
    assets["lit"] = Zemble::Material::Create(Zemble::Shader::Create("Test/Lit"));
    Zemble::SerializeContext context;
    context.readObject = [&](const json& value) -> Zemble::Object* {
        // json::value throws when called on anything but an object, so the kind is tested first.
        // Other kinds and unknown names both end as null.
        auto it = value.is_object() ? assets.find(value.value("asset", std::string())) : assets.end();
        return it == assets.end() ? nullptr : it->second.get();
    };
    // Two floats are 8 bytes, which is no whole number of 12-byte points, so the list must be
    // refused and not cut short.
    const json detail = {{"layerPath", "G"}, {"detailObjs", {{{"positions", Packed(std::vector<float>{1, 2})}}}}};
    // Each row spoils one value. Where the faulty element is not the first, the path has to count:
    // an empty object comes before the bad scales, so the message must say detailObjs[1].
    struct Row {
        const char* name;
        json fields;
        // Only a part of the message, searched for with find. Rows that end after the path leave
        // the wording of the reason open.
        const char* expected;
    } rows[] = {
        {"positions of no whole points", {{"detailLayers", {detail}}},
         "field detailLayers of data type SRPTerrainData: detailLayers[0].detailObjs[0].positions: is not packed data of 12-byte elements"},
        {"instance list not base64", {{"detailLayers", {{{"detailObjs", {json::object(), {{"scales", "no*base64"}}}}}}}},
         "detailLayers[0].detailObjs[1].scales: is not packed data of 4-byte elements"},
        {"instance list of the wrong kind", {{"detailLayers", {{{"detailObjs", {{{"flags", {{"a", 1}}}}}}}}}},
         "detailLayers[0].detailObjs[0].flags: must be packed text or an array, not object"},
        {"a material as a splat texture", {{"terrainSplats", {{"splatItemList", {{{"splatTexture", Ref("lit")}}}}}}},
         "terrainSplats.splatItemList[0].splatTexture: refers to a Material"},
        {"an unknown splat member", {{"terrainSplats", {{"splatItemList", {{{"splatTextur", Ref("rock")}}}}}}},
         "terrainSplats.splatItemList[0]: has no member \"splatTextur\""},
        {"a draw type by name", {{"terrainLayers", {{{"drawDrivenType", "GPUDriven"}}}}}, "terrainLayers[0].drawDrivenType: "},
        {"an unknown heightmap member", {{"heightmap", {{"heightmapResolution", 2}, {"height", "x"}}}}, "field heightmap of data type SRPTerrainData: has no member \"height\""},
        {"a fractional resolution", {{"heightmap", {{"heightmapResolution", 2.5}}}}, "heightmap.heightmapResolution: "},
        {"a resolution past the largest", {{"heightmap", {{"heightmapResolution", 4098}}}}, "heightmap.heightmapResolution: must be at most 4097 samples per side"},
        {"a material as the normal texture", {{"heightmap", {{"normalmap", Ref("lit")}}}}, "heightmap.normalmap: refers to a Material"},
    };
    for (const Row& r : rows) {
        std::string error;
        Zemble::ScriptableObject* made =
            Zemble::ScriptableObject::CreateFromJson(json{{"type", "SRPTerrainData"}, {"fields", r.fields}}, context, error);
        EXPECT_EQ(made, nullptr) << r.name;
        // A row that is wrongly accepted fails above; its object is still destroyed so it does not
        // outlive the row.
        if (made) Zemble::Object::DestroyImmediate(made);
        EXPECT_NE(error.find(r.expected), std::string::npos) << r.name << ": " << error;
    }
    // Missing references read as none, and the asset is made.
    std::string error;
    // "gone" is not in the map, so readObject returns null. That differs from "lit", which
    // resolves to an object of the wrong kind and is refused.
    auto* made = dynamic_cast<SRPTerrainData*>(Zemble::ScriptableObject::CreateFromJson(
        json{{"type", "SRPTerrainData"}, {"fields", {{"terrainSplats", {{"splatItemList", {{{"splatTexture", Ref("gone")}}}}}}}}}, context, error));
    ASSERT_NE(made, nullptr) << error;
    // The item stays in the list without its texture. Dropping it would shift the index of each
    // splat after it.
    ASSERT_EQ(made->terrainSplats.splatItemList.size(), 1u);
    EXPECT_EQ(made->terrainSplats.splatItemList[0].splatTexture.get(), nullptr);
    Zemble::Object::DestroyImmediate(made);
    for (auto& [name, asset] : assets) Zemble::Object::DestroyImmediate(asset.get());
}

} // namespace
