#pragma once
// The pipeline asset's analysis block: the profiling level and the Lua memory sampler's ranges.
#include <nlohmann/json.hpp>

#include "platform/engine/core/JsonStruct.h"
#include "render/pipeline/settings/MinMaxFloat.h"
#include "render/pipeline/settings/PipelineEnums.h"

namespace Vesk::Rendering::SRP {

struct LuaMemorySetting {
    int32_t runCount = 100;
    MinMaxFloat precisionRange{1000.0f, 100000.0f};
    MinMaxFloat memoryRange{8.0f, 512.0f};
};
ZEMBLE_JSON_STRUCT(LuaMemorySetting, runCount, precisionRange, memoryRange)

struct PipelineAnalyzeSetting {
    ProfilingLevel profillingLevel = ProfilingLevel::None;
    LuaMemorySetting luaMemorySetting;
};
ZEMBLE_JSON_STRUCT(PipelineAnalyzeSetting, profillingLevel, luaMemorySetting)

} // namespace Vesk::Rendering::SRP
