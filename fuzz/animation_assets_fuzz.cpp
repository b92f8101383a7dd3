// The animation and compute documents bundles carry as JSON: animator controllers (parameters,
// clips, layers, states, transitions) and compute shaders (a name and its kernels). The first
// byte picks which; what reads is destroyed again.
#include "fuzz/FuzzSupport.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/assets/ComputeShaderJson.h"
#include "platform/engine/core/Object.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text = FuzzSupport::Text(data + 1, size - 1);
    std::string error;
    if (data[0] & 1) {
        if (auto* shader = Zemble::ComputeShaderJson::Read(text, "fuzz", error)) Zemble::Object::DestroyImmediate(shader);
    } else {
        if (auto* controller = Zemble::AnimatorController::FromJson(text, error)) Zemble::Object::DestroyImmediate(controller);
    }
    return 0;
}
