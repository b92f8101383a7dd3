// The data assets bundles carry for rendering (the pipeline's asset and settings, the
// asset-defined features, the flare layouts, the emoji table, the scene LOD data): a JSON
// document of a data type. What reads is applied to a pipeline context once (the settings' own
// normalising runs) and destroyed.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/core/Object.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/driver/PipelineDataTypes.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"
#include "render/environment/features/FeatureDataTypes.h"
#include "render/modules/lod/SceneLODsData.h"
#include "ui/EmojiTableObject.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    Vesk::Rendering::SRP::PipelineDataTypes::Register();
    Vesk::Rendering::SRP::FeatureDataTypes::Register();
    EmojiTextSpace::EmojiTableObject::RegisterType();
    Vesk::Rendering::SRP::LOD::SceneLODsData::RegisterType();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Vesk::Rendering::SRP;
    const std::string text = FuzzSupport::Text(data, size);
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) return 0;
    std::string error;
    Zemble::SerializeContext context;
    Zemble::ScriptableObject* made = Zemble::ScriptableObject::CreateFromJson(document, context, error);
    if (!made) return 0;
    if (auto* asset = dynamic_cast<VeskRenderPipelineAsset*>(made)) {
        PipelineContext pipelineContext(asset);
        asset->ApplyTo(pipelineContext);
    }
    Zemble::Object::DestroyImmediate(made);
    return 0;
}
