// The material data assets bundles carry as JSON documents: the post-effect keyword table and
// the quality levels. Each input is read as a document, enabled, and destroyed again.
#include <nlohmann/json.hpp>

#include "render/materials/OptimizeShaderKeywordAsset.h"
#include "render/materials/QualityConfig.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/render/GraphicsSettings.h"
#include "platform/engine/render/QualitySettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    OptimizeShaderKeywordAsset::RegisterDataType();
    QualityConfig::RegisterDataType();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json document = nlohmann::json::parse(FuzzSupport::Text(data, size), nullptr, false);
    if (document.is_discarded()) return 0;
    Zemble::SerializeContext context;
    context.readObject = [](const nlohmann::json&) -> Zemble::Object* { return nullptr; };
    std::string error;
    if (Zemble::ScriptableObject* asset = Zemble::ScriptableObject::CreateFromJson(document, context, error)) {
        if (auto* table = dynamic_cast<OptimizeShaderKeywordAsset*>(asset)) {
            for (const auto& k : table->keywords) (void)table->GetKeywordMask(k.key), (void)table->GetKeyword(k.mask);
        }
        Zemble::Object::DestroyImmediate(asset);
    }
    Zemble::QualitySettings::Reset();
    Zemble::GraphicsSettings::Reset();
    return 0;
}
