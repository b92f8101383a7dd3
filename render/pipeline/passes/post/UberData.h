#pragma once
// What the effects that end in the uber pass leave for it: bloom, colour grading and distortion.
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector4.h"
#include "render/pipeline/passes/post/Distortion.h"

namespace Zemble {
class Texture;
}

namespace Vesk::Rendering::SRP {

struct UberData {
    bool bloomEnabled = false;
    Zemble::Vector4 bloomParams;
    int32_t bloomTextureId = 0;
    Zemble::Vector4 lensDirtParams;
    float lensDirtIntensity = 0.0f;
    Zemble::Ref<Zemble::Texture> lensDirtTexture;
    bool colorLutEnabled = false;
    bool userLut = false;
    Zemble::Vector4 lutParams;
    bool distortionEnabled = false;
    DistortionMode distortionMode = DistortionMode::Off;
    Zemble::Vector4 distortionParams;

    // The other fields are rewritten by their producer whenever its flag is set.
    void Clear() {
        bloomEnabled = false;
        colorLutEnabled = false;
        distortionEnabled = false;
        lensDirtTexture = nullptr;
    }
};

} // namespace Vesk::Rendering::SRP
