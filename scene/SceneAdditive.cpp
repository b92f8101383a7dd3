/*
 * Keeps at most one load in flight for its scene, with sceneHandle_ and loading_ as the shared
 * state. Enabling first reuses the held handle, then looks for a scene of that name already
 * loaded, and only then starts a load. The load's callback finishes the job and must cope with a
 * component that was disabled or destroyed in the meantime.
 */
#include "scene/SceneAdditive.h"

#include "framework/assets/AssetIDFieldCodec.h"
#include "framework/assets/AssetManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneManager.h"

ZEMBLE_REGISTER_COMPONENT(Game::SceneAdditive, ZEMBLE_FIELD(sceneAsset))

namespace Game {

namespace {
constexpr std::string_view kSceneExtension = ".scene";
}

std::string SceneAdditive::SceneName() const {
    // A loaded scene is known by its file name alone, wherever the bundle keeps it.
    std::string name = sceneAsset.AssetName();
    // For example "levels/Town.scene" becomes "Town.scene" here and "Town" after the next line.
    if (const size_t slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
    if (name.ends_with(kSceneExtension)) name.resize(name.size() - kSceneExtension.size());
    return name;
}

Zemble::Scene SceneAdditive::FindLoaded() const {
    Zemble::Scene scene = Zemble::SceneManager::GetSceneByName(SceneName());
    return scene.IsValid() ? scene : Zemble::Scene();
}

void SceneAdditive::SetRootsActive(bool active) {
    for (Zemble::GameObject* root : sceneHandle_.GetRootGameObjects()) root->SetActive(active);
}

void SceneAdditive::OnEnable() {
    // Enabling again during a load starts no second one; the callback reads the enabled state when
    // it arrives.
    if (loading_) return;
    if (!sceneHandle_.IsValid()) sceneHandle_ = FindLoaded();
    if (sceneHandle_.IsValid()) {
        SetRootsActive(true);
        return;
    }
    loading_ = true;
    Zemble::Ref<SceneAdditive> self(this);
    const std::string name = SceneName();
    // The callback holds a Ref, which reads null once the component is destroyed, and its own copy
    // of the name.
    Takrel::AssetManager::LoadLevel(sceneAsset, Zemble::LoadSceneMode::Additive, [self, name] {
        Zemble::Scene scene = Zemble::SceneManager::GetSceneByName(name);
        SceneAdditive* owner = self.get();
        if (owner) {
            owner->loading_ = false;
            owner->sceneHandle_ = scene.IsValid() ? scene : Zemble::Scene();
        }
        if (!scene.IsValid()) return;
        // Destroyed while loading: the scene it asked for goes again.
        if (!owner) {
            Zemble::SceneManager::UnloadSceneAsync(scene);
            return;
        }
        owner->SetRootsActive(owner->isActiveAndEnabled());
    });
}

void SceneAdditive::OnDisable() {
    if (sceneHandle_.IsValid()) SetRootsActive(false);
}

void SceneAdditive::OnDestroy() {
    if (sceneHandle_.IsValid()) Zemble::SceneManager::UnloadSceneAsync(sceneHandle_);
}

} // namespace Game
