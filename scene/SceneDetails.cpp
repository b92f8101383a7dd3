/*
 * Skips the load whenever a scene of the same name is already valid, whatever its loaded flag
 * says, and logs both flags first.
 */
#include "scene/SceneDetails.h"

#include <filesystem>

#include "framework/assets/AssetIDFieldCodec.h"
#include "framework/assets/AssetManager.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/SceneManager.h"

ZEMBLE_REGISTER_COMPONENT(SceneDetails, ZEMBLE_FIELD(detailScene))

void SceneDetails::Awake() {
    if (detailScene.IsEmpty()) return;
    // Scenes are looked up by bare name, so "maps/Cave.scene" is searched as "Cave".
    const std::string name = std::filesystem::path(detailScene.AssetName()).stem().string();
    Zemble::Scene scene = Zemble::SceneManager::GetSceneByName(name);
    const bool valid = scene.IsValid();
    Zemble::Debug::Log(std::string(valid ? "True" : "False") + ", " + (scene.isLoaded() ? "True" : "False"), this);
    if (valid) return;
    Takrel::AssetManager::LoadLevel(detailScene, Zemble::LoadSceneMode::Additive);
}
