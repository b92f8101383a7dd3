// Timeline documents as cut-scenes carry them: tracks (animation, group, marker and the
// cut-scene kinds) with clips, curves, markers and outputs. What reads is destroyed again.
#include "fuzz/FuzzSupport.h"
#include "platform/engine/animation/TimelineAsset.h"
#include "platform/engine/core/Object.h"
#include "scene/CGController.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    Takrel::CGController::RegisterClipTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = FuzzSupport::Text(data, size);
    std::string error;
    if (auto* timeline = Zemble::TimelineAsset::Read(text, "fuzz", error)) Zemble::Object::DestroyImmediate(timeline);
    return 0;
}
