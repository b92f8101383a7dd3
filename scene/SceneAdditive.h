#pragma once
// An additive scene tied to this component's enabled state: enabling loads it from its bundle
// (or shows it again), disabling hides its root objects, destroying unloads it.
#include <string>

#include "framework/assets/AssetID.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Game {

class SceneAdditive : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(SceneAdditive, Zemble::ScriptBehaviour)
public:
    Takrel::AssetID sceneAsset;

    // The asset name without the scene-file extension.
    std::string SceneName() const;
    bool loading() const { return loading_; }
    Zemble::Scene sceneHandle() const { return sceneHandle_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetRootsActive(bool active);
    Zemble::Scene FindLoaded() const;

    bool loading_ = false;
    Zemble::Scene sceneHandle_;
};

} // namespace Game
