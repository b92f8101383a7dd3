#pragma once
// SceneManager: scenes made by code. Each scene is registered once with a builder that
// creates its game objects; scenes are loaded by build index or by name.
//
// Timing (frame phases are listed in Engine.h):
// - LoadScene (synchronous) takes effect in the scene phase of the next frame (the frame
//   after the one it was requested in; when requested between frames, the next frame to run).
// - LoadSceneAsync returns an operation that reaches progress 0.9 in the scene phase of the
//   next frame and activates (builds the scene, isDone, completed) in the scene phase of the
//   frame after that, or later while allowSceneActivation is false. Queued loads and unloads
//   run in request order; an operation held at 0.9 holds back the ones behind it.
// - UnloadSceneAsync takes effect in the scene phase of the next frame.
// A single load destroys every object of the loaded scenes except those kept with
// DontDestroyOnLoad (OnDisable, OnDestroy), then builds the new scene, makes it active,
// resets Time::timeSinceLevelLoad and calls the scene-loaded listeners. Scene objects get
// Awake/OnEnable as the builder makes them and Start in the same frame's start phase.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/core/AsyncOperation.h"
#include "platform/engine/base/Event.h"
#include "platform/engine/core/Scene.h"

namespace Zemble {

enum class LoadSceneMode { Single = 0, Additive = 1 };

class SceneManager {
public:
    using Builder = std::function<void(Scene scene)>;

    // Registers (or replaces) the scene at a build index, with its name.
    static void RegisterScene(int buildIndex, std::string name, Builder builder);
    // Registers a scene reachable by name only (for example a scene from an asset bundle).
    static void RegisterScene(std::string name, Builder builder);
    static void UnregisterScene(std::string_view name);
    static bool IsSceneRegistered(std::string_view name);
    static int sceneCountInBuildSettings();

    // A missing index or name logs an error and loads nothing (async: returns null).
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloading the only loaded scene, or one not loaded, logs an error and returns null.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    // Loaded scenes, not counting the scene of the objects kept through loads.
    static int sceneCount();
    static Scene GetSceneAt(int index);
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneByBuildIndex(int buildIndex);
    // The scene holding objects kept with DontDestroyOnLoad.
    static Scene DontDestroyOnLoadScene();
    // Moves a root game object into another loaded scene.
    static void MoveGameObjectToScene(GameObject* gameObject, Scene scene);

    // Scene notifications, as events (for delegates, e.g. from scripts) and as plain listeners
    // with handles; listeners are called first. A failing handler is logged.
    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();
    // The active scene changed (previous, new): by SetActiveScene or a single-mode load.
    static Event<Scene, Scene>& activeSceneChanged();
    static int AddSceneLoaded(std::function<void(Scene, LoadSceneMode)> listener);
    static void RemoveSceneLoaded(int handle);
    static int AddSceneUnloaded(std::function<void(Scene)> listener);
    static void RemoveSceneUnloaded(int handle);

    // Engine use.
    static void ProcessPending();
    static void Reset();

    // Scene data for the Scene handle.
    struct SceneData;
    static const SceneData* Data(int handle);
};

struct SceneManager::SceneData {
    int handle = 0;
    std::string name;
    std::string path;
    int buildIndex = -1;
    bool loaded = false;
};

} // namespace Zemble
