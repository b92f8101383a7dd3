#pragma once
// Marks a node where an effect belongs. It loads nothing itself: it reports its enabling,
// disabling and destruction to the scripts' event channel, and the scripts hand the loaded
// instance back through OnLoadComplete.
#include <functional>
#include <string>

#include "actors/components/UI3DModelBase.h"
#include "framework/assets/AssetID.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "render/modules/SRPEffect.h"

namespace Game {

class GameObjectAttach : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(GameObjectAttach, Zemble::ScriptBehaviour)
public:
    using LoadCompleteDelegate = std::function<void(Zemble::GameObject*)>;

    // Serialised.
    bool isCloseBloom = false;
    Takrel::AssetID asset;
    bool IsSyncLayer = true;

    void SetLoadCompleteCall(LoadCompleteDelegate callback) { loadCompleteCall = std::move(callback); }
    void OnLoadComplete(Zemble::GameObject* instance);
    void SetIsDisableEffect(bool disable);
    void SetIsSceneOptimize(bool disable, int qualityLevel);
    bool IsSceneOptimize() const { return isDisableEffect; }
    void SetEffectQualityOverrideFlag(int flag);
    void SetUI3DModel(UI3DModelBase* model) { ui3DModel = Zemble::Ref<UI3DModelBase>(model); }

    const Takrel::AssetID& Asset() const { return asset; }
    void SetAsset(const Takrel::AssetID& value) {
        if (!(value == asset)) asset = value;
    }
    const std::string& BundleName() const { return asset.BundleName(); }
    void SetBundleName(std::string name) { asset.SetBundleName(std::move(name)); }
    const std::string& AssetName() const { return asset.AssetName(); }
    void SetAssetName(std::string name) { asset.SetAssetName(std::move(name)); }

    int OverrideQualityLevel() const { return overrideQualityLevel; }
    int OverrideCalcRenderingFlag() const { return overrideCalcRenderingFlag; }
    Vesk::Rendering::SRP::Modules::SRPEffect* LoadedEffect() const { return srpEffect.get(); }
    UI3DModelBase* UIModel() const { return ui3DModel.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ScheduleEnableReport();

    bool isDisableEffect = false;
    int overrideQualityLevel = -1;
    int overrideCalcRenderingFlag = -1;
    // The loaded effect's render control, which takes the forced quality level and flag.
    Zemble::Ref<Vesk::Rendering::SRP::Modules::SRPEffect> srpEffect;
    Zemble::Ref<UI3DModelBase> ui3DModel;
    LoadCompleteDelegate loadCompleteCall;
    bool isDisabled = false;
};

} // namespace Game
