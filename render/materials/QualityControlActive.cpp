#include "render/materials/QualityControlActive.h"

#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/GameObject.h"

namespace Zemble {
template <>
struct FieldCodec<Takrel::ControlItem> {
    static nlohmann::json Write(const Takrel::ControlItem& v, const SerializeContext& c) {
        nlohmann::json levels = nlohmann::json::array();
        for (bool on : v.EnabledLevels) levels.push_back(on);
        return nlohmann::json{{"Target", FieldCodec<Ref<Object>>::Write(v.Target, c)}, {"EnabledLevels", levels}};
    }
    static void Read(const nlohmann::json& j, Takrel::ControlItem& v, const SerializeContext& c) {
        Zemble::SkipUnknownMembers(j, {"Target", "EnabledLevels"});
        Takrel::ControlItem out;
        if (j.contains("Target")) FieldCodec<Ref<Object>>::Read(j["Target"], out.Target, c);
        if (j.contains("EnabledLevels") && j["EnabledLevels"].is_array())
            for (const auto& on : j["EnabledLevels"]) out.EnabledLevels.push_back(on.is_boolean() && on.get<bool>());
        v = std::move(out);
    }
    static void Copy(const Takrel::ControlItem& from, Takrel::ControlItem& to, const CloneContext& c) {
        FieldCodec<Ref<Object>>::Copy(from.Target, to.Target, c);
        to.EnabledLevels = from.EnabledLevels;
    }
};
} // namespace Zemble

ZEMBLE_REGISTER_COMPONENT(QualityControlActive, ZEMBLE_FIELD(controls), ZEMBLE_FIELD(isBestFlagByArt))

void QualityControlActive::Awake() {
    qualityChangedNode_ = QualityConfig::ListenQualityChanged([this] { FollowGlobal(); });
    FollowGlobal();
}

void QualityControlActive::OnDestroy() { QualityConfig::UnlistenQualtiy(qualityChangedNode_); }

void QualityControlActive::FollowGlobal() {
    if (overrideLevel_ < 0) ApplyLevel(QualityConfig::QualityLevel());
}

void QualityControlActive::SetOverrideLevel(int level) {
    overrideLevel_ = level;
    // Always applied: equal to the global level it must still replace a level forced before
    // (a repeat of the applied level is skipped inside).
    ApplyLevel(level);
}

void QualityControlActive::ResetOverrideLevel() {
    // Always applied, for the same reason as above; the targets' scripts may destroy this.
    Zemble::AliveCheck alive(this);
    ApplyLevel(QualityConfig::QualityLevel());
    if (alive) overrideLevel_ = -1;
}

void QualityControlActive::ApplyLevel(int level) {
    if (level == appliedLevel_) return;
    appliedLevel_ = level;
    // A copy, and stop once destroyed: switching a target runs its scripts, which may edit the
    // list or destroy this component.
    Zemble::AliveCheck alive(this);
    const std::vector<Takrel::ControlItem> items = controls;
    for (const Takrel::ControlItem& item : items) {
        if (!alive) return;
        Zemble::Object* target = item.Target.get();
        if (!target) continue;
        bool on = item.IsOnAt(level);
        if (auto* behaviour = dynamic_cast<Zemble::Behaviour*>(target)) behaviour->SetEnabled(on);
        else if (auto* object = dynamic_cast<Zemble::GameObject*>(target)) object->SetActive(on);
    }
}
