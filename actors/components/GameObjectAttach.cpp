/*
 * Stores quality and rendering overrides until an effect instance arrives, applies them to it, and
 * keeps the 3D UI model informed about this attachment. Enable reports pass through a scheduler
 * callback, while disable and destroy reports are sent directly. Two flags, one for the
 * component's own disabling and one for the effect switch, decide whether a scheduled report still
 * goes out.
 */
#include "actors/components/GameObjectAttach.h"

#include "boot/events/EventDispatcher.h"
#include "framework/assets/AssetIDFieldCodec.h"
#include "framework/core/Scheduler.h"
#include "platform/engine/core/GameObject.h"
#include "ui/UIEffect.h"

ZEMBLE_REGISTER_COMPONENT(Game::GameObjectAttach, ZEMBLE_FIELD(isCloseBloom), ZEMBLE_FIELD(asset))

namespace Game {

void GameObjectAttach::ScheduleEnableReport() {
    // The callback holds a Ref instead of a raw this, so it can notice that the component was
    // destroyed in the meantime.
    Zemble::Ref<GameObjectAttach> self(this);
    Takrel::Scheduler::Delay([self]() {
        // Checked when the callback runs, not when it is queued: an attachment switched off in
        // between sends no enable report.
        if (!self || !self->isActiveAndEnabled() || self->isDisableEffect || self->isDisabled) return;
        if (EventDispatcher* channel = EventDispatcher::Instance()) channel->OnGameObjAttachEnable(self.get());
    });
}

void GameObjectAttach::OnEnable() {
    if (!isDisableEffect) ScheduleEnableReport();
    // The scheduled callback reads this flag; left set from an earlier disable, it would suppress
    // the report.
    isDisabled = false;
}

void GameObjectAttach::OnDisable() {
    if (EventDispatcher* channel = EventDispatcher::Instance()) {
        channel->OnGameObjAttachDisable(this);
        if (ui3DModel) ui3DModel->ClearGameObjectAttach(this);
    }
    isDisabled = true;
}

void GameObjectAttach::OnDestroy() {
    if (EventDispatcher* channel = EventDispatcher::Instance()) channel->OnGameObjAttachDestroyed(this);
    ui3DModel = nullptr;
}

void GameObjectAttach::SetIsDisableEffect(bool disable) {
    isDisableEffect = disable;
    EventDispatcher* channel = EventDispatcher::Instance();
    if (!channel) return;
    if (!disable) {
        ScheduleEnableReport();
        return;
    }
    // Both overrides on the instance go back to -1 before the reference is dropped. The stored
    // values stay, and OnLoadComplete applies them to the next instance.
    if (srpEffect) {
        srpEffect->SetOverrideQualityLevel(-1);
        srpEffect->SetOverrideCalcRenderingFlag(-1);
    }
    srpEffect = nullptr;
    channel->OnGameObjAttachDisable(this);
    if (ui3DModel) ui3DModel->ClearGameObjectAttach(this);
}

void GameObjectAttach::SetIsSceneOptimize(bool disable, int qualityLevel) {
    if (qualityLevel != overrideQualityLevel) {
        // Stored even while disabling: a change from -1 to 2 with disable set reaches no current
        // effect, but the next loaded one gets level 2.
        overrideQualityLevel = qualityLevel;
        if (!disable && srpEffect) srpEffect->SetOverrideQualityLevel(qualityLevel);
    }
    SetIsDisableEffect(disable);
}

void GameObjectAttach::SetEffectQualityOverrideFlag(int flag) {
    if (flag == overrideCalcRenderingFlag) return;
    overrideCalcRenderingFlag = flag;
    if (srpEffect) srpEffect->SetOverrideCalcRenderingFlag(flag);
}

void GameObjectAttach::OnLoadComplete(Zemble::GameObject* instance) {
    if (instance) {
        srpEffect = Zemble::Ref<Vesk::Rendering::SRP::Modules::SRPEffect>(instance->GetComponent<Vesk::Rendering::SRP::Modules::SRPEffect>());
        if (srpEffect) {
            if (overrideQualityLevel != -1) srpEffect->SetOverrideQualityLevel(overrideQualityLevel);
            if (overrideCalcRenderingFlag != -1) srpEffect->SetOverrideCalcRenderingFlag(overrideCalcRenderingFlag);
        }
        // Either side can close bloom; a false here never reopens it on the instance.
        if (auto* uiEffect = instance->GetComponent<UIEffect>()) uiEffect->isCloseBloom = uiEffect->isCloseBloom || isCloseBloom;
    }
    if (ui3DModel) {
        // The model link is kept only while some UI3DModelBase is found among the parents;
        // otherwise the attachment forgets it.
        if (GetComponentInParent<UI3DModelBase>(true)) {
            ui3DModel->RefreshGameObjectAttach(this);
            ui3DModel->RefreshGameObjectRenderers(this);
        } else {
            ui3DModel = nullptr;
        }
    }
    if (loadCompleteCall) {
        // Moved out and cleared first, so the callback runs once and may register a successor from
        // inside. It is also called when instance is null.
        LoadCompleteDelegate call = std::move(loadCompleteCall);
        loadCompleteCall = nullptr;
        call(instance);
    }
}

} // namespace Game
