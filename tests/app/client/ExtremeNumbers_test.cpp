// Numbers at the ends of their ranges where content and scripts hand them to the client: each
// case is a small game packed by our packer and run by the built client. A value that does not
// fit is refused where it enters with one error line naming the asset and the field, or a sum
// stops at the int range's ends; in the sanitizer build an overflow, an oversized allocation or
// a throw out of the frame step ends the run and fails the case.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "support/TestFiles.h"

namespace {

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

void ExpectCleanRun(int status, const std::string& out) {
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
    EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
    EXPECT_EQ(out.find("Camera failed in step"), std::string::npos) << out;
    EXPECT_EQ(out.find("failed in step"), std::string::npos) << out;
}

// A yard seen by a camera, whose ground is a patch terrain of the given size, drawn by the path
// the pipeline asset's terrain settings choose; the quality level installs that asset.
void WriteTerrainGame(const clienttest::ClientRun& run, const std::string& terrainSize, const std::string& patchSize, bool gpu) {
    run.Write("Assets/T/terrain.asset", R"({"type": "SRPTerrainData", "fields": {"terrainSize": )" + terrainSize +
                                            R"(, "patchSize": )" + patchSize + R"(,
        "heightmap": {"heightmapResolution": 33},
        "terrainLayers": [{"layerPath": "Ground", "drawDrivenType": 2}]}})");
    run.Write("Assets/T/terrainsetting.asset", std::string(R"({"type": "TerrainSetting", "fields": {"patch": {"useGPUDriven": )") +
                                                   (gpu ? "true" : "false") + "}}}");
    run.Write("Assets/T/pipeline.asset", R"({"type": "VeskRenderPipelineAsset", "fields": {
        "terrainSetting": {"asset": "Assets/T/terrainsetting.asset", "type": "TerrainSetting"}}})");
    run.Write("Assets/T/quality.asset", R"({"type": "QualityConfig", "fields": {"levels": [
        {"name": "yard", "renderPipeline": {"asset": "Assets/T/pipeline.asset", "type": "VeskRenderPipelineAsset"}}]}})");
    run.Write("Assets/T/yard.prefab", R"({"name": "Yard", "children": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 50, -50],
            "localRotation": [0.3826834, 0, 0, 0.9238795]},
         "components": [{"type": "Camera", "fields": {"clearFlags": 2, "backgroundColor": {"r": 0, "g": 0, "b": 0, "a": 1}}}]},
        {"name": "Ground", "components": [{"type": "SRPTerrain", "fields": {
            "terrainData": {"asset": "Assets/T/terrain.asset", "type": "SRPTerrainData"}}}]}],
      "components": [{"type": "UINameTable", "fields": {"binds": [
        {"Name": "quality", "Widget": {"asset": "Assets/T/quality.asset", "type": "QualityConfig"}}]}}]})");
    run.Write("bundles.json", R"({"bundles": {"game/yard": ["Assets/T/yard.prefab", "Assets/T/terrain.asset",
        "Assets/T/terrainsetting.asset", "Assets/T/pipeline.asset", "Assets/T/quality.asset"]}})");
}

} // namespace

// Content: terrain grids beyond what a patch path lays out, or not a grid at all, are refused
// once with the asset and its fields named, and nothing of the grid is made; the frames go on.
TEST(ExtremeNumbers, ContentBeyondWhatItsPathTakesIsRefusedWhereItEnters) {
    struct Case {
        const char* name;
        const char* terrainSize;
        const char* patchSize;
        bool gpu;
        const char* line;
    };
    const Case cases[] = {
        {"50000 x 50000 one-metre patches, GPU path", R"({"x": 50000, "y": 600, "z": 50000})", R"({"x": 1, "y": 1})", true,
         "[TerrainLayerRendererGPU] terrain 'terrain': terrainSize (50000, 50000) over patchSize 1 makes 50000 x 50000 patches, "
         "more than the GPU path draws (262144); the layer is not drawn"},
        {"50000 x 50000 one-metre patches, CPU path", R"({"x": 50000, "y": 600, "z": 50000})", R"({"x": 1, "y": 1})", false,
         "[TerrainLayerRendererCPU] terrain 'terrain': terrainSize (50000, 50000) over patchSize 1 makes 50000 x 50000 patches, "
         "more than the CPU path draws (4096); the layer is not drawn"},
        // Past the int range in one side alone.
        {"1e30 a side, GPU path", R"({"x": 1e30, "y": 600, "z": 32})", R"({"x": 32, "y": 32})", true,
         "[TerrainLayerRendererGPU] terrain 'terrain': terrainSize ("},
        {"1e30 a side, CPU path", R"({"x": 1e30, "y": 600, "z": 64})", R"({"x": 32, "y": 32})", false,
         "[TerrainLayerRendererCPU] terrain 'terrain': terrainSize ("},
        // A patch mesh of 2^30 x 2^30 cells.
        {"patches of the largest int", R"({"x": 1000, "y": 600, "z": 1000})", R"({"x": 2147483647, "y": 2147483647})", true,
         "[TerrainLayerRendererGPU] terrain 'terrain': patchSize (2147483647, 2147483647) is above 1024 a side; the layer is not drawn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clienttest::ClientRun run("extreme_terrain");
        WriteTerrainGame(run, c.terrainSize, c.patchSize, c.gpu);
        ASSERT_EQ(run.Pack(), 0) << run.Output("pack.txt");
        const int status = run.Run("--frames 6 --fps 60 --development --load-asset game/yard:yard.prefab --frame-snapshot frame.png");
        const std::string out = run.Output();
        ExpectCleanRun(status, out);
        EXPECT_EQ(Occurrences(out, c.line), 1) << out;
        EXPECT_TRUE(std::filesystem::exists(run.dir / "frame.png")) << "the frames were painted";
    }
}

namespace {

// A camera over a screen-space canvas, with the case's objects under it.
std::string StagePrefab(const std::string& objects) {
    return R"({"name": "Stage", "children": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 0, -10]},
         "components": [{"type": "Camera", "fields": {"clearFlags": 2, "backgroundColor": {"r": 0, "g": 0, "b": 0, "a": 1}}}]},
        {"name": "Screen", "layer": 5, "components": [
            {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}}},
            {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": 10}}],
         "children": [)" + objects + "]}]}";
}

std::string Sparks(const std::string& fields) {
    return R"({"name": "Sparks", "components": [{"type": "ParticleSystem", "fields": {)" + fields + "}}]}";
}

std::string Radar(const std::string& type, const std::string& fields) {
    return R"({"name": "Radar", "layer": 5, "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": 200, "y": 200}}},
        {"type": ")" + type + R"(", "fields": {)" + fields + "}}]}";
}

} // namespace

// Content: counts a component holds all at once, and times and rates that would never count
// down, past what the component can hold. A count is refused where it is read (the asset and
// the field named), a mesh that would pass the mesh's vertex limit is refused before it is
// built (the object and its fields named), and a time or a rate is held to what one frame takes.
// On the old code each case hung the client, asked for gigabytes or wrapped an int.
TEST(ExtremeNumbers, ContentCountsPastWhatAComponentHoldsAreRefused) {
    struct Case {
        const char* name;
        std::string objects;
        const char* line;  // the refusal, or none when the value is held instead
    };
    const Case cases[] = {
        {"a particle system of 2^31 - 1 particles", Sparks(R"("maxParticles": 2147483647, "emissionRate": 1e30)"),
         "field 'maxParticles' could not be read: must be at most 100000 particles"},
        {"a particle system run 1e30 times as fast", Sparks(R"("simulationSpeed": 1e30)"), nullptr},
        {"a particle system emitting 1e30 a second", Sparks(R"("emissionRate": 1e30, "maxParticles": 100000)"), nullptr},
        {"a radar web of 2^31 - 1 axes", Radar("RadarChartLine", R"("verticesCount": 2147483647)"),
         "[RadarChartLine] 'Radar': verticesCount 2147483647 with maxVolume 1 over majorGridInterval 0.2 makes more than 65000 "
         "vertices; nothing is drawn"},
        {"a radar web of 10^8 inner frames", Radar("RadarChartLine", R"("maxVolume": 100000, "majorGridInterval": 0.001)"),
         "[RadarChartLine] 'Radar': verticesCount 5 with maxVolume 100000 over majorGridInterval 0.001 makes more than 65000 "
         "vertices; nothing is drawn"},
        {"a hurt split into 2^31 - 1 hits",
         R"({"name": "Fighter", "components": [{"type": "ActorController", "fields": {"hurts": [
            {"Action": "hit", "HitCount": 3, "HitInterval": "0.1|0.1|0.1"}, {"Action": "slash", "HitCount": 2147483647}]}}]})",
         "field 'hurts' could not be read: hurts[1].HitCount: must be at most 1000 hits"},
        {"a radar polygon of 2^31 - 1 axes", Radar("RadarChartPolygon", R"("verticesCount": 2147483647, "volumes": [0.5])"),
         "[RadarChartPolygon] 'Radar': verticesCount 2147483647 makes more than 65000 vertices; nothing is drawn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clienttest::ClientRun run("extreme_counts");
        run.Write("Assets/C/stage.prefab", StagePrefab(c.objects));
        run.Write("bundles.json", R"({"bundles": {"game/stage": ["Assets/C/stage.prefab"]}})");
        ASSERT_EQ(run.Pack(), 0) << run.Output("pack.txt");
        const int status = run.Run("--frames 8 --fps 60 --development --load-asset game/stage:stage.prefab --frame-snapshot frame.png");
        const std::string out = run.Output();
        ExpectCleanRun(status, out);
        if (c.line) {
            EXPECT_EQ(Occurrences(out, c.line), 1) << out;
        }
        EXPECT_TRUE(std::filesystem::exists(run.dir / "frame.png")) << "the frames were painted";
    }
}

namespace {

// Script cases: EXTREME_CASE names the one a run plays; each prints what it found.
const char* kScriptCasesLua = R"lua(
local function note(text) print_log("[extreme] " .. text) end
local INT_MAX, INT_MIN = 2147483647, -2147483648

-- Places an effect template and offsets its renderers' orders.
local function MoveEffect(template, offset, done)
    LoadTemplate("game/orders", template, function(copy)
        local effect = copy:GetComponent("Vesk.Rendering.SRP.Modules.SRPEffect")
        note("renderers moved " .. tostring(effect:UpdateRendererOrder(offset)))
        done()
    end)
end

local cases = {
    ["UI counts at the int range's end"] = function(done)
        local m = Vesk.Rendering.SRP.PipelineQualityManager.Instance
        m:AddUIModelCount(INT_MAX)
        m:AddUIEffectCount(1)
        note("toon mask " .. tostring(m:IsFeatureEnabled("ToonMask")))
        m:Clear()
        m = Vesk.Rendering.SRP.PipelineQualityManager.Instance
        m:AddUIModelCount(INT_MIN)
        m:AddUIEffectCount(-1)
        note("toon mask below " .. tostring(m:IsFeatureEnabled("ToonMask")))
        done()
    end,
    -- The template's renderer is at order 5, or -5 for the way down.
    ["effect order offset"] = function(done) MoveEffect("effect.prefab", INT_MAX, done) end,
    ["effect order offset down"] = function(done) MoveEffect("low.prefab", INT_MIN, done) end,
    -- A list whose script says it has 2^31 - 1 cells: each cell's size would be asked and kept.
    ["list of 2^31 - 1 cells"] = function(done)
        LoadTemplate("game/orders", "list.prefab", function(list)
            local view = list:GetComponent("Takrel.ListView")
            view.CellCountDel = function() return INT_MAX end
            view:Reload(function() note("list reloaded") done() end)
        end)
    end,
    -- Two effects whose renderers are at the top order already: the second name's offset is 10.
    ["effect group offset"] = function(done)
        LoadTemplate("game/orders", "top.prefab", function(first)
            LoadTemplate("game/orders", "top2.prefab", function(second)
                EffectOrderGroup.RefreshRenderOrder(first)
                EffectOrderGroup.RefreshRenderOrder(second)
                note("groups ordered")
                done()
            end)
        end)
    end,
}

local name = os.getenv("EXTREME_CASE") or ""
local run = cases[name]
if not run then note("no case " .. name) return end
local frames = 0
local listener
listener = Scheduler.AddFrameListener(function()
    frames = frames + 1
    -- The template loader is ready after the first frames.
    if frames ~= 20 then return end
    Scheduler.RemoveFrameListener(listener)
    run(function() note(name .. ": done") end)
end)
)lua";

} // namespace

// Scripts: sums and offsets of script numbers stop at the int range's ends instead of wrapping
// (in the sanitizer build a wrap ends the run), and values inside the range keep their meaning.
TEST(ExtremeNumbers, ScriptSumsAndOffsetsStopAtTheIntRangesEnds) {
    struct Case {
        const char* name;
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        {"UI counts at the int range's end", {"[extreme] toon mask true", "[extreme] toon mask below false"}},
        {"effect order offset", {"[extreme] renderers moved 1"}},
        {"effect order offset down", {"[extreme] renderers moved 1"}},
        {"effect group offset", {"[extreme] groups ordered"}},
        {"list of 2^31 - 1 cells",
         {"[extreme] list reloaded", "The cell count 2147483647 is above the largest list (1000000); the list is empty."}},
    };
    clienttest::ClientRun run("extreme_scripts");
    auto effect = [&](const std::string& file, const std::string& name, int order) {
        run.Write("Assets/Orders/" + file, R"({"name": ")" + name + R"(", "children": [
            {"name": "Spark", "components": [{"type": "MeshRenderer", "fields": {"sortingOrder": )" + std::to_string(order) + R"(}}]}],
          "components": [{"type": "SRPEffect", "fields": {"cullingRendererList": [
            {"renderer": {"path": "Spark", "component": "MeshRenderer"}}]}}]})");
    };
    effect("effect.prefab", "Effect", 5);
    effect("low.prefab", "Low", -5);
    effect("top.prefab", "Top", 2147483647);
    effect("top2.prefab", "Top two", 2147483647);
    // A vertical list over a scroll rect.
    run.Write("Assets/Orders/list.prefab", R"json({"name": "List", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": {"x": 300, "y": 300}}},
      {"type": "ScrollRect", "fields": {"m_Content": {"path": "Viewport/Content", "component": "RectTransform"},
                                         "m_Viewport": {"path": "Viewport", "component": "RectTransform"}}},
      {"type": "LinearView"}],
     "children": [{"name": "Viewport", "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": 300, "y": 300}}}],
       "children": [{"name": "Content", "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": 300, "y": 300}}}]}]}]})json");
    run.Write("bundles.json", R"({"bundles": {"game/orders": ["Assets/Orders/effect.prefab", "Assets/Orders/low.prefab",
        "Assets/Orders/top.prefab", "Assets/Orders/top2.prefab", "Assets/Orders/list.prefab"]}})");
    run.Write("Assets/Game/LuaBundle/lib/startup.lua", std::string(clienttest::kLoadTemplateLua) + kScriptCasesLua);
    ASSERT_EQ(run.Pack(), 0) << run.Output("pack.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::setenv("EXTREME_CASE", c.name, 1);
        const int status = run.Run("--frames 40 --fps 100 --development --load-asset game/orders:effect.prefab");
        const std::string out = run.Output();
        ExpectCleanRun(status, out);
        EXPECT_NE(out.find(std::string("[extreme] ") + c.name + ": done"), std::string::npos) << out;
        for (const char* line : c.lines) EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    }
    ::unsetenv("EXTREME_CASE");
}
