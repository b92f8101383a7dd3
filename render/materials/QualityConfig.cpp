#include "render/materials/QualityConfig.h"

#include <algorithm>

#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Application.h"

namespace Zemble {
template <>
struct FieldCodec<::QualityLevel> {
    using L = ::QualityLevel;
    static nlohmann::json Write(const L& v, const SerializeContext& c) {
        return nlohmann::json{{"name", v.name},
                              {"renderPipeline", FieldCodec<Ref<RenderPipelineAsset>>::Write(v.renderPipeline, c)},
                              {"anisotropicFiltering", int(v.anisotropicFiltering)},
                              {"antiAliasing", v.antiAliasing},
                              {"billboardsFaceCameraPosition", v.billboardsFaceCameraPosition},
                              {"blendWeights", int(v.blendWeights)},
                              {"vSyncCount", v.vSyncCount},
                              {"lodBias", v.lodBias},
                              {"maximumLODLevel", v.maximumLODLevel},
                              {"particleRaycastBudget", v.particleRaycastBudget},
                              {"maxQueuedFrames", v.maxQueuedFrames},
                              {"asyncUploadTimeSlice", v.asyncUploadTimeSlice},
                              {"asyncUploadBufferSize", v.asyncUploadBufferSize},
                              {"realtimeReflectionProbes", v.realtimeReflectionProbes}};
    }
    template <class V>
    static void Field(const nlohmann::json& j, const char* name, V& into, const SerializeContext& c) {
        if (j.contains(name)) FieldCodec<V>::Read(j[name], into, c);
    }
    static void Read(const nlohmann::json& j, L& v, const SerializeContext& c) {
        SkipUnknownMembers(j, {"name", "renderPipeline", "anisotropicFiltering", "antiAliasing", "billboardsFaceCameraPosition",
                               "blendWeights", "vSyncCount", "lodBias", "maximumLODLevel", "particleRaycastBudget", "maxQueuedFrames",
                               "asyncUploadTimeSlice", "asyncUploadBufferSize", "realtimeReflectionProbes"});
        L out;
        Field(j, "name", out.name, c);
        Field(j, "renderPipeline", out.renderPipeline, c);
        Field(j, "anisotropicFiltering", out.anisotropicFiltering, c);
        Field(j, "antiAliasing", out.antiAliasing, c);
        Field(j, "billboardsFaceCameraPosition", out.billboardsFaceCameraPosition, c);
        Field(j, "blendWeights", out.blendWeights, c);
        Field(j, "vSyncCount", out.vSyncCount, c);
        Field(j, "lodBias", out.lodBias, c);
        Field(j, "maximumLODLevel", out.maximumLODLevel, c);
        Field(j, "particleRaycastBudget", out.particleRaycastBudget, c);
        Field(j, "maxQueuedFrames", out.maxQueuedFrames, c);
        Field(j, "asyncUploadTimeSlice", out.asyncUploadTimeSlice, c);
        Field(j, "asyncUploadBufferSize", out.asyncUploadBufferSize, c);
        Field(j, "realtimeReflectionProbes", out.realtimeReflectionProbes, c);
        v = std::move(out);
    }
    static void Copy(const L& from, L& to, const CloneContext&) { to = from; }
};
} // namespace Zemble

namespace {
const bool registered = (QualityConfig::RegisterDataType(), true);
}

void QualityConfig::RegisterDataType() {
    if (Zemble::ScriptableObject::FindType(kDataType)) return;
    Zemble::ScriptableObject::RegisterType<QualityConfig>(kDataType,
                                                          {Zemble::ScriptableObject::MakeField("levels", &QualityConfig::levels)});
}

QualityConfig* QualityConfig::Create(std::vector<::QualityLevel> table) {
    RegisterDataType();
    auto* asset = static_cast<QualityConfig*>(Zemble::ScriptableObject::CreateInstance(kDataType));
    // Enabled once made; enabled again with its levels, as a loaded asset is.
    asset->levels = std::move(table);
    asset->OnEnable();
    return asset;
}

std::list<std::pair<QualityConfig::ListenerNode, QualityConfig::Callback>>& QualityConfig::Listeners() {
    static auto& listeners = *new std::list<std::pair<ListenerNode, Callback>>();
    return listeners;
}

void QualityConfig::SetQualityLevel(int level) {
    if (level == qualityLevel_) return;
    qualityLevel_ = level;
    if (instance_) instance_->ApplyLevel();
    // A copy: listeners added by a callback count from the next change; one removed by an
    // earlier callback (its owner destroyed, say) is not called.
    auto copy = Listeners();
    for (auto& [node, callback] : copy) {
        if (!callback) continue;
        const auto& listed = Listeners();
        if (std::none_of(listed.begin(), listed.end(), [id = node](const auto& entry) { return entry.first == id; })) continue;
        try {
            callback();
        } catch (...) {
            // One listener's failure must not keep the others from hearing the change.
        }
    }
}

QualityConfig::ListenerNode QualityConfig::ListenQualityChanged(Callback callback) {
    ListenerNode node = nextListener_++;
    Listeners().emplace_back(node, std::move(callback));
    return node;
}

void QualityConfig::UnlistenQualtiy(ListenerNode node) {
    auto& listeners = Listeners();
    for (auto it = listeners.begin(); it != listeners.end(); ++it) {
        if (it->first == node) {
            listeners.erase(it);
            return;
        }
    }
}

void QualityConfig::ClearInstance() {
    if (!instance_) return;
    QualityConfig* asset = instance_.get();
    instance_ = nullptr;
    Zemble::Resources::UnloadAsset(asset);
}

void QualityConfig::OnGameStop() {
    qualityLevel_ = 2;
    Listeners().clear();
}

const ::QualityLevel* QualityConfig::GetLevel(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= levels.size()) return nullptr;
    return &levels[static_cast<size_t>(index)];
}

const ::QualityLevel* QualityConfig::GetLevel(const std::string& name) const {
    for (const auto& level : levels)
        if (level.name == name) return &level;
    return nullptr;
}

void QualityConfig::ApplyLevel() const {
    if (qualityLevel_ < 0 || static_cast<size_t>(qualityLevel_) >= levels.size()) return;
    levels[static_cast<size_t>(qualityLevel_)].Apply();
}

void QualityConfig::OnEnable() {
    if (!Zemble::Application::isPlaying()) return;
    instance_ = this;
    ApplyLevel();
}

void QualityConfig::OnDisable() {
    // Also outside play when it is the one held, which would otherwise be left dangling.
    if (Zemble::Application::isPlaying() || instance_.get() == this) instance_ = nullptr;
}
