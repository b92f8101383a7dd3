// The render assets bundles carry as JSON: shaders (properties, queue, passes with their render
// state) and meshes. The first byte picks which; what reads is used once and destroyed.
#include "fuzz/FuzzSupport.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/MeshJson.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/ShaderJson.h"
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
        if (Zemble::Shader* shader = Zemble::ShaderJson::Read(text, "fuzz", error)) Zemble::Object::DestroyImmediate(shader);
    } else {
        if (Zemble::Mesh* mesh = Zemble::MeshJson::Read(text, "fuzz", error)) Zemble::Object::DestroyImmediate(mesh);
    }
    return 0;
}
