#pragma once
// The culling settings asset that the pipeline asset carries for the culling module: the Hi-Z
// pyramid, screen-size culling and the frustum switch. It stands here because the context
// hands it to every module each frame.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/core/JsonStruct.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/Ref.h"

namespace Vesk::Rendering::SRP {

namespace Culling {

// Size of the pyramid's level 0; any other value reads as 1024 x 512.
enum class HizResolution : int32_t { SIZE_1024_512 = 0, SIZE_512_256 = 1, SIZE_256_128 = 2 };

struct HizSetting {
    bool useHiz = false;
    bool isGPUDriven = true;
    Zemble::Ref<Zemble::ComputeShader> genHizMipmapCS;  // "GenHizMipmap0" and "GenHizMipmap"
    Zemble::Ref<Zemble::Shader> genHizMipmap;           // the three passes of the blit path
    HizResolution hizResolution = HizResolution::SIZE_512_256;
    int32_t maxMipmapCount = 9;
};
// A record of its members (an unknown member is refused); the shaders are asset references and
// the resolution a number.
ZEMBLE_RECORD(HizSetting, ZEMBLE_MEMBER(useHiz), ZEMBLE_MEMBER(isGPUDriven), ZEMBLE_MEMBER(genHizMipmapCS), ZEMBLE_MEMBER(genHizMipmap),
              ZEMBLE_MEMBER(hizResolution), ZEMBLE_MEMBER(maxMipmapCount))

// Screen-size culling of the culling module (the cluster module has its own SizeSetting).
struct SizeSetting {
    bool useSize = false;
    float cullingNear = 0.0f;
    float screenSizeCulling = 0.01f;
};
ZEMBLE_JSON_STRUCT(SizeSetting, useSize, cullingNear, screenSizeCulling)

} // namespace Culling

class CullingSetting : public Zemble::ScriptableObject {
public:
    Culling::HizSetting hiz;
    Culling::SizeSetting sizeCulling;
    bool useFrustum = true;
};

namespace Culling {
using SRP::CullingSetting;
}

} // namespace Vesk::Rendering::SRP
