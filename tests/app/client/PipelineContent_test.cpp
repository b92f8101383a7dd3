// Pipeline content from bundles, run by the client: the grading the colour table prepares shows in
// the frame picture, a bundle's pipeline asset runs the render features it lists with the
// resources it names, and a scene template's LOD data culls its renderers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ClientRun.h"
#include "platform/engine/assets/Texture2D.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// The sample game copied into the run's game folder, to be changed before packing.
void CopySample(const clienttest::ClientRun& run) {
    fs::copy(fs::path(HOST_SOURCE_DIR) / "samples/game", run.dir / "game", fs::copy_options::recursive);
}

// Packs the run's game, places the showcase template and returns the last frame's picture (null
// when there is none); `extra` are further client arguments.
Zemble::Texture2D* ShowcaseFrame(const clienttest::ClientRun& run, const std::string& extra = "") {
    EXPECT_EQ(run.Pack(), 0) << testsupport::ReadText(run.dir / "pack.txt");
    const int status = run.Run("--frames 6 --fps 60 --development --load-asset sample/showcase:showcase.prefab --frame-snapshot frame.png " +
                               extra);
    EXPECT_EQ(status, 0) << run.Output();
    return clienttest::LoadPicture(run.dir / "frame.png");
}

// Where the showcase's red cube is in the picture (rows count from the bottom).
Zemble::Color CubePixel(Zemble::Texture2D* picture) {
    return picture->GetPixel(picture->width() / 2, picture->height() / 2 + picture->height() / 10);
}

float Luminance(const Zemble::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The showcase's volume profile: its bloom, and the colour adjustments given.
void WriteProfile(const clienttest::ClientRun& run, const std::string& adjustments) {
    std::ofstream(run.dir / "game/Assets/Showcase/glow.asset", std::ios::trunc)
        << R"({"type": "VolumeProfile", "fields": {"components": [
              {"type": "Bloom", "parameters": {"threshold": {"overrideState": true, "value": 0.95},
                 "intensity": {"overrideState": true, "value": 2.0}, "scatter": {"overrideState": true, "value": 0.75}}},
              {"type": "ColorAdjustments", "parameters": {)"
        << adjustments << "}}]}}";
}

// Adds assets to a bundle of the game's bundle list.
void AddToBundle(const clienttest::ClientRun& run, const std::string& bundle, const std::vector<std::string>& assets) {
    const fs::path list = run.dir / "game/bundles.json";
    std::string text = testsupport::ReadText(list);
    const std::string key = "\"" + bundle + "\": [";
    const size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos) << text;
    std::string entries;
    for (const std::string& asset : assets) entries += "\n      \"" + asset + "\",";
    text.insert(at + key.size(), entries);
    std::ofstream(list, std::ios::trunc) << text;
}

// Adds a component to the showcase template's root, after those it has.
void AddRootComponent(const clienttest::ClientRun& run, const std::string& component) {
    const fs::path path = run.dir / "game/Assets/Showcase/showcase.prefab";
    nlohmann::json prefab = nlohmann::json::parse(testsupport::ReadText(path));
    prefab["components"].push_back(nlohmann::json::parse(component));
    std::ofstream(path, std::ios::trunc) << prefab.dump(1);
}

} // namespace

// A grading volume with saturation -100 turns the red cube grey, of the brightness it had; the
// same showcase without the grading keeps it red.
TEST(PipelineContent, AGradingVolumeGreysTheShowcasesRedCube) {
    clienttest::ClientRun plain("grading_plain"), grey("grading_grey");
    CopySample(plain);
    CopySample(grey);
    WriteProfile(plain, "");
    WriteProfile(grey, R"("saturation": {"overrideState": true, "value": -100})");
    Zemble::Texture2D* red = ShowcaseFrame(plain);
    Zemble::Texture2D* greyed = ShowcaseFrame(grey);
    ASSERT_NE(red, nullptr);
    ASSERT_NE(greyed, nullptr);
    const Zemble::Color before = CubePixel(red), after = CubePixel(greyed);
    EXPECT_GT(before.r, before.b + 0.2f) << "the red cube";
    EXPECT_NEAR(after.r, after.g, 0.03f) << "grey, not red";
    EXPECT_NEAR(after.r, after.b, 0.03f) << "grey, not red";
    // Saturation keeps the brightness: the grey is the red's luminance.
    EXPECT_NEAR(Luminance(after), Luminance(before), 0.03f);
    // The sky is graded too: its blue is gone.
    const Zemble::Color sky = greyed->GetPixel(greyed->width() / 2, greyed->height() - 10);
    EXPECT_NEAR(sky.r, sky.b, 0.03f);
    Zemble::Object::DestroyImmediate(red);
    Zemble::Object::DestroyImmediate(greyed);
}

namespace {

// The showcase with a quality configuration of one level whose pipeline asset comes from the
// bundle: its built-in resources name only the occlusion material (the rest are the program's
// own) and its render features are `features` (a JSON list). The sample's showcase holds its
// quality configuration already; the test's pipeline asset and configuration take their places.
void WriteBundlePipeline(const clienttest::ClientRun& run, const std::string& features) {
    run.Write("Assets/Showcase/ssao.mat", R"({"shader": "Hidden/Vesk/Post/AmbientOcclusion"})");
    run.Write("Assets/Showcase/resources.asset", R"({"type": "PipelineResources", "fields": {
        "featureMaterials": {"ssao": {"asset": "Assets/Showcase/ssao.mat", "type": "Material"}}}})");
    run.Write("Assets/Showcase/ssao.asset", R"({"type": "SSAO", "fields": {"useSSAO": true, "intensity": 1.5,
        "samleRadius": 0.4, "sampleCount": 6, "rtSize": 50, "color": {"r": 0, "g": 0, "b": 0, "a": 1}}})");
    run.Write("Assets/Showcase/pipeline.asset", R"({"type": "VeskRenderPipelineAsset", "fields": {
        "builtinResources": {"asset": "Assets/Showcase/resources.asset", "type": "PipelineResources"},
        "shadow": {"isSupportShadow": true},
        "renderFeatures": )" + features + "}}");
    run.Write("Assets/Showcase/quality.asset", R"({"type": "QualityConfig", "fields": {"levels": [
        {"name": "bundle", "renderPipeline": {"asset": "Assets/Showcase/pipeline.asset", "type": "VeskRenderPipelineAsset"}}]}})");
    AddToBundle(run, "sample/showcase", {"Assets/Showcase/ssao.mat", "Assets/Showcase/resources.asset", "Assets/Showcase/ssao.asset"});
}

// The last frame's operations of one command buffer, from the client's frame log.
std::vector<std::string> LoggedOps(const clienttest::ClientRun& run, const std::string& buffer) {
    std::vector<std::string> ops;
    const std::string log = testsupport::ReadText(run.dir / "frames.txt");
    const std::string marker = " [" + buffer + "] ";
    for (size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1))
        ops.push_back(log.substr(at + marker.size(), log.find('\n', at) - at - marker.size()));
    return ops;
}

} // namespace

// A bundle's pipeline asset that lists an SSAO feature runs it for the main camera: its four
// passes over the occlusion material the asset's resources name, the result published with the
// keyword on; the same asset listing no feature runs none. Either way the cameras draw with the
// program's own shaders for what the resources leave empty.
TEST(PipelineContent, ABundlePipelineAssetRunsTheFeaturesItLists) {
    clienttest::ClientRun with("features_ssao"), without("features_none");
    CopySample(with);
    CopySample(without);
    WriteBundlePipeline(with, R"([{"asset": "Assets/Showcase/ssao.asset", "type": "SSAO"}])");
    WriteBundlePipeline(without, "[]");
    Zemble::Texture2D* occluded = ShowcaseFrame(with, "--frame-log frames.txt");
    Zemble::Texture2D* plain = ShowcaseFrame(without, "--frame-log frames.txt");
    ASSERT_NE(occluded, nullptr);
    ASSERT_NE(plain, nullptr);
    for (const clienttest::ClientRun* run : {&with, &without}) {
        const std::string out = run->Output();
        EXPECT_EQ(out.find("Camera failed in step"), std::string::npos) << out;
        EXPECT_EQ(out.find("has no field"), std::string::npos) << out;
    }
    const std::vector<std::string> ssao = LoggedOps(with, "SSAO");
    int blits = 0;
    bool keyword = false;
    for (const std::string& op : ssao) {
        if (op.rfind("Blit", 0) == 0 && op.find("material=ssao") != std::string::npos) ++blits;
        if (op.find("_SCREEN_SPACE_OCCLUSION") != std::string::npos && op.find("Enable") != std::string::npos) keyword = true;
    }
    // Two frames are logged, each with the four passes.
    EXPECT_EQ(blits, 8) << testsupport::ReadText(with.dir / "frames.txt");
    EXPECT_TRUE(keyword) << testsupport::ReadText(with.dir / "frames.txt");
    EXPECT_TRUE(LoggedOps(without, "SSAO").empty());
    // The rest of the frame is drawn with the program's resources: the red cube is there.
    const Zemble::Color cube = CubePixel(plain);
    EXPECT_GT(cube.r, cube.b + 0.2f);
    Zemble::Object::DestroyImmediate(occluded);
    Zemble::Object::DestroyImmediate(plain);
}

namespace {

// The showcase ready for the LOD culling: with `culled`, its root carries scene LOD data naming
// the red cube with a cull size no screen reaches; without, an SRPSceneLOD with no data. The
// render modules load through the scripts' bundle loader, which a game makes at start; without
// one the LOD module does nothing.
void PrepareLodShowcase(const clienttest::ClientRun& run, bool culled) {
    CopySample(run);
    if (culled) {
        run.Write("Assets/Showcase/lod.asset", R"({"type": "SceneLODsData", "fields": {
            "transformPaths": [{"path": [3]}],
            "meshInfos": [{"key": 1, "lodCount": 0, "cullScreenSize": 2.0, "lods": [{"key": 10, "level": 0}]}],
            "indexMap": [0],
            "lightMapInfos": [{"lightMapInfos": [{"level": 0, "lightMapIndex": -1}]}],
            "lightMapTextures": [],
            "lodScaleInLightMaps": [{"scales": [1]}]}})");
        AddToBundle(run, "sample/showcase", {"Assets/Showcase/lod.asset"});
        AddRootComponent(run, R"({"type": "SRPSceneLOD", "fields": {"lodData": {"asset": "Assets/Showcase/lod.asset", "type": "SceneLODsData"}}})");
    } else {
        AddRootComponent(run, R"({"type": "SRPSceneLOD", "fields": {}})");
    }
    std::ofstream(run.dir / "game/Assets/Game/LuaBundle/lib/startup.lua", std::ios::app)
        << "\nprint_log('[test] module loader made: ' .. tostring(Vesk.Rendering.SRP.SRPManager.Instance:CreateAssetBundleLoader("
           "function(name, isLoad) end, function(name) end)))\n";
}

// The near-white pixels of the showcase's lamp.
int LampPixels(Zemble::Texture2D* p) {
    int n = 0;
    for (int y = 0; y < p->height(); y += 2)
        for (int x = 0; x < p->width(); x += 2) {
            const Zemble::Color c = p->GetPixel(x, y);
            if (c.r > 0.95f && c.g > 0.95f && c.b > 0.9f) ++n;
        }
    return n;
}

} // namespace

// The showcase's root carries scene LOD data naming the red cube with a cull size no screen
// reaches: the LOD culling (GPU-driven, the default, with the built-in culling kernel) hides
// the placed copy's cube, while the lamp it does not name stays. Without the data the cube is
// drawn.
TEST(PipelineContent, ASceneTemplatesLodDataCullsItsRenderers) {
    clienttest::ClientRun culled("lod_culled"), drawn("lod_drawn");
    PrepareLodShowcase(culled, true);
    PrepareLodShowcase(drawn, false);
    Zemble::Texture2D* without = ShowcaseFrame(culled);
    Zemble::Texture2D* with = ShowcaseFrame(drawn);
    ASSERT_NE(without, nullptr);
    ASSERT_NE(with, nullptr);
    for (const clienttest::ClientRun* run : {&culled, &drawn}) {
        const std::string out = run->Output();
        EXPECT_NE(out.find("[test] module loader made: true"), std::string::npos) << out;
        EXPECT_EQ(out.find("unknown data type"), std::string::npos) << out;
        EXPECT_EQ(out.find("[SceneLOD]"), std::string::npos) << out;
        EXPECT_EQ(out.find("[SceneLODCullingGPU]"), std::string::npos) << out;
    }
    const Zemble::Color shown = CubePixel(with), hidden = CubePixel(without);
    EXPECT_GT(shown.r, shown.b + 0.2f) << "the red cube";
    EXPECT_LT(hidden.r, hidden.b + 0.1f) << "no red cube: " << hidden.r << "," << hidden.g << "," << hidden.b;
    // The lamp is not named and stays: its near-white pixels are in both pictures.
    EXPECT_GT(LampPixels(without), 10);
    EXPECT_NEAR(LampPixels(without), LampPixels(with), LampPixels(with) / 5 + 2);
    Zemble::Object::DestroyImmediate(without);
    Zemble::Object::DestroyImmediate(with);
}

// The showcase's quality level runs a pipeline asset whose LOD settings choose the CPU culling:
// the scene LOD builds that culling from the level's settings (and keeps it: one rebuilt every
// frame would cull nothing), and it hides the red cube the data names, while the lamp stays.
TEST(PipelineContent, AQualityLevelsLodSettingsChooseTheCpuCullingWhichCulls) {
    clienttest::ClientRun cpu("lod_cpu");
    PrepareLodShowcase(cpu, true);
    cpu.Write("Assets/Showcase/lodsetting.asset", R"({"type": "LodSetting", "fields": {"useGPUDriven": false}})");
    const fs::path pipeline = cpu.dir / "game/Assets/Showcase/pipeline.asset";
    nlohmann::json asset = nlohmann::json::parse(testsupport::ReadText(pipeline));
    asset["fields"]["lodSetting"] = {{"asset", "Assets/Showcase/lodsetting.asset"}, {"type", "LodSetting"}};
    std::ofstream(pipeline, std::ios::trunc) << asset.dump(1);
    AddToBundle(cpu, "sample/showcase", {"Assets/Showcase/lodsetting.asset"});
    Zemble::Texture2D* picture = ShowcaseFrame(cpu);
    ASSERT_NE(picture, nullptr);
    const std::string out = cpu.Output();
    EXPECT_NE(out.find("[test] module loader made: true"), std::string::npos) << out;
    EXPECT_EQ(out.find("[SceneLOD]"), std::string::npos) << out;
    EXPECT_EQ(out.find("[SceneLODCullingGPU]"), std::string::npos) << out;
    const Zemble::Color hidden = CubePixel(picture);
    EXPECT_LT(hidden.r, hidden.b + 0.1f) << "no red cube: " << hidden.r << "," << hidden.g << "," << hidden.b;
    EXPECT_GT(LampPixels(picture), 10);
    Zemble::Object::DestroyImmediate(picture);
}
