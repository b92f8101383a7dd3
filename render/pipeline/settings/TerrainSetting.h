#pragma once
// The terrain settings asset that the pipeline asset carries for the terrain module: patch
// drawing and detail objects. It stands here because the context hands it to the module each
// frame; `Draw` of the terrain module consumes `isDirty`.
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/core/JsonStruct.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/Ref.h"
#include "render/pipeline/settings/MinMaxFloat.h"

namespace Vesk::Rendering::SRP {

namespace Terrain {

// The three bits of a patch shader variant.
enum class ShaderKeywordFlag : int32_t { None = 0, EnableNormalMap = 1, EnableMaskMap = 2, EnableHole = 4 };
constexpr ShaderKeywordFlag operator|(ShaderKeywordFlag a, ShaderKeywordFlag b) { return ShaderKeywordFlag(int32_t(a) | int32_t(b)); }
constexpr ShaderKeywordFlag operator&(ShaderKeywordFlag a, ShaderKeywordFlag b) { return ShaderKeywordFlag(int32_t(a) & int32_t(b)); }

// GPU record: uploaded as it is.
struct PatchMeshLod {
    int32_t level = 0;  // 0 = full patch resolution, each step halves it
    float cameraDistance = 0.0f;
    float height = 0.0f;  // patch height range
};
static_assert(sizeof(PatchMeshLod) == 12);
ZEMBLE_JSON_STRUCT(PatchMeshLod, level, cameraDistance, height)

struct PatchShaderLod {
    static constexpr int32_t KEYWORD_ENABLE_ALL = 7;
    float cameraDistance = 0.0f;
    ShaderKeywordFlag supportShaderVariant = ShaderKeywordFlag::None;  // negative: all
};
static_assert(sizeof(PatchShaderLod) == 8);
ZEMBLE_JSON_STRUCT(PatchShaderLod, cameraDistance, supportShaderVariant)

struct PatchAnalyze {
    bool off = false;                // stop drawing patches
    bool useBakeInfoInEdit = false;  // not read at run time
};
ZEMBLE_JSON_STRUCT(PatchAnalyze, off, useBakeInfoInEdit)

struct PatchSetting {
    Zemble::Ref<Zemble::Shader> shader;
    Zemble::Ref<Zemble::ComputeShader> cullingShader;
    bool useMeshLod = false;
    std::vector<PatchMeshLod> patchMeshLods;
    bool useShaderLod = false;
    std::vector<PatchShaderLod> patchShaderLods;
    bool useBakeInfoInMobile = false;
    PatchAnalyze analyze;
    bool useGPUDriven = true;
};
// A record of its members (an unknown member is refused); the shaders are asset references.
ZEMBLE_RECORD(PatchSetting, ZEMBLE_MEMBER(shader), ZEMBLE_MEMBER(cullingShader), ZEMBLE_MEMBER(useMeshLod), ZEMBLE_MEMBER(patchMeshLods),
              ZEMBLE_MEMBER(useShaderLod), ZEMBLE_MEMBER(patchShaderLods), ZEMBLE_MEMBER(useBakeInfoInMobile), ZEMBLE_MEMBER(analyze),
              ZEMBLE_MEMBER(useGPUDriven))

struct MeshLod {
    bool useMeshLod = false;
    int32_t useThresholdCount = 1000;
    MinMaxFloat cameraDistance{200.0f, 300.0f};
};
ZEMBLE_JSON_STRUCT(MeshLod, useMeshLod, useThresholdCount, cameraDistance)

struct ShaderLod {
    bool useShaderLod = false;
    int32_t useThresholdCount = 1000;
    MinMaxFloat cameraDistance{200.0f, 300.0f};
};
ZEMBLE_JSON_STRUCT(ShaderLod, useShaderLod, useThresholdCount, cameraDistance)

struct DetailDensityCulling {
    bool useDensityCulling = false;
    MinMaxFloat distance{32.0f, 256.0f};
    MinMaxFloat density{0.2f, 1.0f};
    float mulDensity = 1.0f;
    int32_t tileSize = 4;  // world units per detail tile
};
ZEMBLE_JSON_STRUCT(DetailDensityCulling, useDensityCulling, distance, density, mulDensity, tileSize)

struct SizeCulling {
    bool useSizeCulling = false;
    float cullingNear = 100.0f;  // screen-size culling applies only beyond this distance
    float screenSizeCulling = 0.01f;
};
ZEMBLE_JSON_STRUCT(SizeCulling, useSizeCulling, cullingNear, screenSizeCulling)

struct GpuSetting {
    Zemble::Ref<Zemble::ComputeShader> cullingShader;
    int32_t maxCount = 65535;  // most instances culled per detail object
    DetailDensityCulling densityCulling;
    SizeCulling sizeCulling;
    MeshLod meshLod;
    ShaderLod shaderLod;
};
ZEMBLE_RECORD(GpuSetting, ZEMBLE_MEMBER(cullingShader), ZEMBLE_MEMBER(maxCount), ZEMBLE_MEMBER(densityCulling),
              ZEMBLE_MEMBER(sizeCulling), ZEMBLE_MEMBER(meshLod), ZEMBLE_MEMBER(shaderLod))

struct CpuSetting {
    DetailDensityCulling densityCulling;
    SizeCulling sizeCulling;
    MeshLod meshLod;
    ShaderLod shaderLod;
    int32_t maxStrideCost = 0;  // delivery budget of the CPU culling pass per frame
};
ZEMBLE_JSON_STRUCT(CpuSetting, densityCulling, sizeCulling, meshLod, shaderLod, maxStrideCost)

struct DetailAnalyze {
    bool off = false;  // stop drawing details
};
ZEMBLE_JSON_STRUCT(DetailAnalyze, off)

struct DetailSetting {
    GpuSetting gpuSetting;
    CpuSetting cpuSetting;
    DetailAnalyze analyze;
    bool useGPUDriven = true;
    int32_t gpuDrivenThresholdCount = 0;  // fewest instances for the GPU path (while playing)
    int32_t instaningThresoldCount = 32;  // the instanced CPU path needs more instances than this
};
ZEMBLE_RECORD(DetailSetting, ZEMBLE_MEMBER(gpuSetting), ZEMBLE_MEMBER(cpuSetting), ZEMBLE_MEMBER(analyze), ZEMBLE_MEMBER(useGPUDriven),
              ZEMBLE_MEMBER(gpuDrivenThresholdCount), ZEMBLE_MEMBER(instaningThresoldCount))

} // namespace Terrain

class TerrainSetting : public Zemble::ScriptableObject {
public:
    Terrain::PatchSetting patch;
    Terrain::DetailSetting detail;
    bool isDirty = false;  // set when the settings are edited
};

namespace Terrain {
using SRP::TerrainSetting;
}

} // namespace Vesk::Rendering::SRP
