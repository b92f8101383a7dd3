#include "render/materials/OptimizeShaderKeywordAsset.h"

#include "platform/engine/assets/Shader.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Format.h"

namespace Zemble {
template <>
struct FieldCodec<OptimizeShaderKeywordAsset::Keyword> {
    static nlohmann::json Write(const OptimizeShaderKeywordAsset::Keyword& v, const SerializeContext&) {
        return nlohmann::json{{"mask", v.mask}, {"key", v.key}};
    }
    static void Read(const nlohmann::json& j, OptimizeShaderKeywordAsset::Keyword& v, const SerializeContext& c) {
        Zemble::SkipUnknownMembers(j, {"mask", "key"});
        OptimizeShaderKeywordAsset::Keyword out;
        if (j.contains("mask")) FieldCodec<int>::Read(j["mask"], out.mask, c);
        if (j.contains("key")) FieldCodec<std::string>::Read(j["key"], out.key, c);
        v = std::move(out);
    }
    static void Copy(const OptimizeShaderKeywordAsset::Keyword& from, OptimizeShaderKeywordAsset::Keyword& to, const CloneContext&) {
        to = from;
    }
};
} // namespace Zemble

namespace {

int PostEffectTypeId() {
    static const int id = Zemble::Shader::PropertyToID(OptimizeShaderKeywordAsset::kPostEffectProperty);
    return id;
}

const bool registered = (OptimizeShaderKeywordAsset::RegisterDataType(), true);

} // namespace

void OptimizeShaderKeywordAsset::RegisterDataType() {
    if (Zemble::ScriptableObject::FindType(kDataType)) return;
    Zemble::ScriptableObject::RegisterType<OptimizeShaderKeywordAsset>(
        kDataType, {Zemble::ScriptableObject::MakeField("keywords", &OptimizeShaderKeywordAsset::keywords)});
}

OptimizeShaderKeywordAsset* OptimizeShaderKeywordAsset::Create(std::vector<Keyword> table) {
    RegisterDataType();
    auto* asset = static_cast<OptimizeShaderKeywordAsset*>(Zemble::ScriptableObject::CreateInstance(kDataType));
    // Enabled once made; enabled again with its table, as a loaded asset is.
    asset->keywords = std::move(table);
    asset->OnEnable();
    return asset;
}

OptimizeShaderKeywordAsset* OptimizeShaderKeywordAsset::CreateUnshared() {
    OptimizeShaderKeywordAsset* shared = instance_.get();
    OptimizeShaderKeywordAsset* asset = Create({});
    instance_ = shared;
    return asset;
}

void OptimizeShaderKeywordAsset::OnEnable() {
    instance_ = this;
    key2IndexMap_.clear();
    index2Keymap_.clear();
    // A repeated name or mask keeps its first entry.
    for (const Keyword& k : keywords) {
        key2IndexMap_.emplace(k.key, k.mask);
        index2Keymap_.emplace(k.mask, k.key);
    }
}

void OptimizeShaderKeywordAsset::OnDisable() { instance_ = nullptr; }

void OptimizeShaderKeywordAsset::EnableKeyword(Zemble::Material* material, int mask, bool exclusive) {
    if (!material) return;
    material->EnableKeyword(kPostEffectKeyword);
    if (!material->HasProperty(PostEffectTypeId())) return;
    int current = material->GetInt(PostEffectTypeId());
    material->SetInt(PostEffectTypeId(), exclusive ? mask : (mask | current));
}

void OptimizeShaderKeywordAsset::DisableKeyword(Zemble::Material* material, int mask) {
    if (!material || !material->HasProperty(PostEffectTypeId())) return;
    int left = material->GetInt(PostEffectTypeId()) & ~mask;
    if (left <= 0) material->DisableKeyword(kPostEffectKeyword);
}

void OptimizeShaderKeywordAsset::EnableKeyword(Zemble::Material* material, const std::string& name, bool exclusive) {
    if (!instance_) return;
    auto it = instance_->key2IndexMap_.find(name);
    if (it == instance_->key2IndexMap_.end()) {
        Zemble::Debug::LogError(Zemble::Format("EnableKeyword Fail! Not Exist Key:{0}", name));
        return;
    }
    EnableKeyword(material, it->second, exclusive);
}

void OptimizeShaderKeywordAsset::DisableKeyword(Zemble::Material* material, const std::string& name) {
    if (!instance_) return;
    auto it = instance_->key2IndexMap_.find(name);
    if (it == instance_->key2IndexMap_.end()) {
        Zemble::Debug::LogError(Zemble::Format("DisableKeyword Fail! Not Exist Key:{0}", name));
        return;
    }
    DisableKeyword(material, it->second);
}

std::string OptimizeShaderKeywordAsset::GetKeyword(int mask) const {
    auto it = index2Keymap_.find(mask);
    return it == index2Keymap_.end() ? std::string() : it->second;
}

int OptimizeShaderKeywordAsset::GetKeywordMask(const std::string& name) const {
    auto it = key2IndexMap_.find(name);
    return it == key2IndexMap_.end() ? 0 : it->second;
}
