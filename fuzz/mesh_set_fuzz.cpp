// Mesh sets as bundles carry them: a list of named meshes read as one document. What reads is
// used once and destroyed.
#include "fuzz/FuzzSupport.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/MeshJson.h"
#include "platform/engine/core/Object.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    for (Zemble::Mesh* mesh : Zemble::MeshJson::ReadSet(FuzzSupport::Text(data, size), error)) {
        (void)mesh->vertexCount();
        Zemble::Object::DestroyImmediate(mesh);
    }
    return 0;
}
