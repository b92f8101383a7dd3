#include "platform/engine/core/SceneManager.h"

#include <algorithm>
#include <deque>
#include <map>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneRoots.h"
#include "platform/engine/core/Time.h"

namespace Zemble {

namespace {

struct Registration {
    std::string name;
    int buildIndex = -1;
    SceneManager::Builder builder;
};

class SceneOperation final : public AsyncOperation {
public:
    using AsyncOperation::Complete;
    using AsyncOperation::SetProgress;
};

struct Pending {
    enum class Kind { Load, Unload } kind = Kind::Load;
    Registration scene;
    LoadSceneMode mode = LoadSceneMode::Single;
    int unloadHandle = 0;
    std::shared_ptr<SceneOperation> op;  // null for a synchronous load
    int requestFrame = 0;
    int readyFrame = -1;  // frame it reached 0.9
};

struct State {
    std::map<int, Registration> byIndex;
    std::map<std::string, Registration, std::less<>> byName;
    std::map<int, SceneManager::SceneData> scenes;
    std::vector<int> loaded;  // load order
    int active = 0;
    int dontDestroy = 0;
    int nextHandle = 1;
    std::deque<Pending> pending;
    int nextListener = 1;
    std::vector<std::pair<int, std::function<void(Scene, LoadSceneMode)>>> loadedListeners;
    std::vector<std::pair<int, std::function<void(Scene)>>> unloadedListeners;
};
State& state() {
    static State& s = *new State;  // outlives objects left at exit
    return s;
}

int NewScene(std::string name, int buildIndex) {
    auto& s = state();
    int handle = s.nextHandle++;
    SceneManager::SceneData d;
    d.handle = handle;
    d.name = std::move(name);
    d.path = d.name.empty() ? "" : "Scenes/" + d.name + ".scene";
    d.buildIndex = buildIndex;
    d.loaded = false;
    s.scenes[handle] = d;
    return handle;
}

// An empty scene stands in while nothing was loaded, so objects always have a scene.
void EnsureActive() {
    auto& s = state();
    if (s.active != 0 && s.scenes.count(s.active) && s.scenes[s.active].loaded) return;
    if (!s.loaded.empty()) {
        s.active = s.loaded.front();
        return;
    }
    int h = NewScene("", -1);
    s.scenes[h].loaded = true;
    s.loaded.push_back(h);
    s.active = h;
}

const Registration* FindByIndex(int buildIndex) {
    auto it = state().byIndex.find(buildIndex);
    return it == state().byIndex.end() ? nullptr : &it->second;
}
const Registration* FindByName(std::string_view name) {
    auto it = state().byName.find(name);
    return it == state().byName.end() ? nullptr : &it->second;
}

void DestroySceneObjects(int handle) {
    // Roots may change while they are destroyed; take a copy of handles.
    std::vector<Ref<GameObject>> roots;
    for (Transform* t : SceneRoots::Of(handle)) roots.emplace_back(t->gameObject());
    for (auto& r : roots)
        if (r) Object::DestroyImmediate(r.get());
}

template <class List>
bool Listed(const List& list, int id) {
    return std::any_of(list.begin(), list.end(), [id](const auto& entry) { return entry.first == id; });
}

void Unload(int handle) {
    auto& s = state();
    auto it = s.scenes.find(handle);
    if (it == s.scenes.end() || !it->second.loaded) return;
    DestroySceneObjects(handle);
    it->second.loaded = false;
    SceneRoots::Drop(handle);
    s.loaded.erase(std::remove(s.loaded.begin(), s.loaded.end(), handle), s.loaded.end());
    if (s.active == handle) s.active = s.loaded.empty() ? 0 : s.loaded.front();
    auto listeners = s.unloadedListeners;
    for (auto& [id, fn] : listeners) {
        // One an earlier listener removed is not called: its owner may be gone.
        if (!Listed(s.unloadedListeners, id)) continue;
        try {
            fn(Scene(handle));
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
    try {
        SceneManager::sceneUnloaded().Invoke(Scene(handle));
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

void RaiseActiveChanged(int before, int after) {
    if (before == after) return;
    try {
        SceneManager::activeSceneChanged().Invoke(Scene(before), Scene(after));
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

void Load(const Registration& reg, LoadSceneMode mode) {
    auto& s = state();
    const int activeBefore = s.active;
    if (mode == LoadSceneMode::Single) {
        auto loaded = s.loaded;
        for (int h : loaded) Unload(h);
    }
    int handle = NewScene(reg.name, reg.buildIndex);
    s.loaded.push_back(handle);
    if (mode == LoadSceneMode::Single || s.active == 0) s.active = handle;
    // Objects the builder makes go into the scene being built.
    int previousActive = s.active;
    s.active = handle;
    s.scenes[handle].loaded = true;
    try {
        if (reg.builder) reg.builder(Scene(handle));
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
    if (mode == LoadSceneMode::Additive && s.scenes.count(previousActive) && s.scenes[previousActive].loaded)
        s.active = previousActive;
    if (mode == LoadSceneMode::Single) Time::MarkLevelLoad();
    auto listeners = s.loadedListeners;
    for (auto& [id, fn] : listeners) {
        if (!Listed(s.loadedListeners, id)) continue;
        try {
            fn(Scene(handle), mode);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
    try {
        SceneManager::sceneLoaded().Invoke(Scene(handle), mode);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
    RaiseActiveChanged(activeBefore, s.active);
}

std::string Quoted(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 2);
    out += '\'';
    out += name;
    out += '\'';
    return out;
}

void LogMissing(const std::string& what) {
    Debug::LogError("Scene " + what + " couldn't be loaded because it has not been registered (SceneManager::RegisterScene).");
}

std::shared_ptr<SceneOperation> Queue(const Registration& reg, LoadSceneMode mode, bool async) {
    Pending p;
    p.kind = Pending::Kind::Load;
    p.scene = reg;
    p.mode = mode;
    p.requestFrame = Time::frameCount();
    if (async) p.op = std::make_shared<SceneOperation>();
    auto op = p.op;
    state().pending.push_back(std::move(p));
    return op;
}

} // namespace

// ---- Scene ---------------------------------------------------------------------------

const SceneManager::SceneData* SceneManager::Data(int handle) {
    auto it = state().scenes.find(handle);
    return it == state().scenes.end() ? nullptr : &it->second;
}

bool Scene::IsValid() const { return SceneManager::Data(handle_) != nullptr; }
bool Scene::isLoaded() const {
    auto* d = SceneManager::Data(handle_);
    return d && d->loaded;
}
const std::string& Scene::name() const {
    static const std::string none;
    auto* d = SceneManager::Data(handle_);
    return d ? d->name : none;
}
const std::string& Scene::path() const {
    static const std::string none;
    auto* d = SceneManager::Data(handle_);
    return d ? d->path : none;
}
int Scene::buildIndex() const {
    auto* d = SceneManager::Data(handle_);
    return d ? d->buildIndex : -1;
}
int Scene::rootCount() const { return isLoaded() ? static_cast<int>(SceneRoots::Of(handle_).size()) : 0; }
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    if (!isLoaded()) return out;
    for (Transform* t : SceneRoots::Of(handle_)) out.push_back(t->gameObject());
    return out;
}

// ---- SceneRoots ----------------------------------------------------------------------

namespace {
std::map<int, std::vector<Transform*>>& roots() {
    static auto& r = *new std::map<int, std::vector<Transform*>>;  // outlives objects left at exit
    return r;
}
} // namespace

std::vector<Transform*>& SceneRoots::Of(int sceneHandle) { return roots()[sceneHandle]; }
void SceneRoots::Drop(int sceneHandle) {
    if (sceneHandle != 0) roots().erase(sceneHandle);
}
std::vector<Scene> SceneRoots::LoadedScenes() {
    std::vector<Scene> out;
    for (int h : state().loaded) out.emplace_back(h);
    if (state().dontDestroy) out.emplace_back(state().dontDestroy);
    return out;
}

// ---- SceneManager --------------------------------------------------------------------

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder) {
    Registration reg{name, buildIndex, std::move(builder)};
    state().byIndex[buildIndex] = reg;
    state().byName[name] = std::move(reg);
}

void SceneManager::RegisterScene(std::string name, Builder builder) {
    state().byName[name] = Registration{name, -1, std::move(builder)};
}

void SceneManager::UnregisterScene(std::string_view name) {
    auto& s = state();
    auto it = s.byName.find(name);
    if (it == s.byName.end()) return;
    if (it->second.buildIndex >= 0) s.byIndex.erase(it->second.buildIndex);
    s.byName.erase(it);
}

bool SceneManager::IsSceneRegistered(std::string_view name) { return FindByName(name) != nullptr; }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(state().byIndex.size()); }

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const Registration* reg = FindByIndex(buildIndex);
    if (!reg) return LogMissing("with build index " + std::to_string(buildIndex));
    Queue(*reg, mode, false);
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const Registration* reg = FindByName(name);
    if (!reg) return LogMissing(Quoted(name));
    Queue(*reg, mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const Registration* reg = FindByIndex(buildIndex);
    if (!reg) {
        LogMissing("with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    return Queue(*reg, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    const Registration* reg = FindByName(name);
    if (!reg) {
        LogMissing(Quoted(name));
        return nullptr;
    }
    return Queue(*reg, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    auto& s = state();
    if (!scene.isLoaded() || scene.handle() == s.dontDestroy) {
        Debug::LogError("Scene to unload is invalid or not loaded.");
        return nullptr;
    }
    if (s.loaded.size() <= 1) {
        Debug::LogError("Unloading the last loaded scene " + scene.name() + " is not supported.");
        return nullptr;
    }
    Pending p;
    p.kind = Pending::Kind::Unload;
    p.unloadHandle = scene.handle();
    p.requestFrame = Time::frameCount();
    p.op = std::make_shared<SceneOperation>();
    auto op = p.op;
    s.pending.push_back(std::move(p));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) { return UnloadSceneAsync(GetSceneByBuildIndex(buildIndex)); }

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) { return UnloadSceneAsync(GetSceneByName(name)); }

Scene SceneManager::GetActiveScene() {
    EnsureActive();
    return Scene(state().active);
}

bool SceneManager::SetActiveScene(Scene scene) {
    if (!scene.isLoaded() || scene.handle() == state().dontDestroy) return false;
    const int before = state().active;
    state().active = scene.handle();
    RaiseActiveChanged(before, scene.handle());
    return true;
}

int SceneManager::sceneCount() {
    EnsureActive();
    return static_cast<int>(state().loaded.size());
}

Scene SceneManager::GetSceneAt(int index) {
    EnsureActive();
    auto& l = state().loaded;
    if (index < 0 || index >= static_cast<int>(l.size())) {
        Debug::LogError("SceneManager::GetSceneAt: index " + std::to_string(index) + " is out of range.");
        return Scene();
    }
    return Scene(l[index]);
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    for (int h : state().loaded)
        if (state().scenes[h].name == name) return Scene(h);
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (int h : state().loaded)
        if (state().scenes[h].buildIndex == buildIndex) return Scene(h);
    return Scene();
}

Scene SceneManager::DontDestroyOnLoadScene() {
    auto& s = state();
    if (!s.dontDestroy) {
        s.dontDestroy = NewScene("DontDestroyOnLoad", -1);
        s.scenes[s.dontDestroy].loaded = true;
    }
    return Scene(s.dontDestroy);
}

void SceneManager::MoveGameObjectToScene(GameObject* gameObject, Scene scene) {
    if (!gameObject || !gameObject->IsAlive()) return;
    if (!scene.isLoaded()) {
        Debug::LogError("MoveGameObjectToScene: the target scene is not loaded.");
        return;
    }
    if (gameObject->transform()->parent()) {
        Debug::LogError("MoveGameObjectToScene: gameObject '" + gameObject->name() + "' is not a root.");
        return;
    }
    gameObject->MoveToScene(scene.handle());
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
    static auto& e = *new Event<Scene, LoadSceneMode>;
    return e;
}

Event<Scene, Scene>& SceneManager::activeSceneChanged() {
    static auto& e = *new Event<Scene, Scene>;
    return e;
}

Event<Scene>& SceneManager::sceneUnloaded() {
    static auto& e = *new Event<Scene>;
    return e;
}

int SceneManager::AddSceneLoaded(std::function<void(Scene, LoadSceneMode)> listener) {
    int h = state().nextListener++;
    state().loadedListeners.emplace_back(h, std::move(listener));
    return h;
}
void SceneManager::RemoveSceneLoaded(int handle) {
    auto& l = state().loadedListeners;
    l.erase(std::remove_if(l.begin(), l.end(), [&](auto& p) { return p.first == handle; }), l.end());
}
int SceneManager::AddSceneUnloaded(std::function<void(Scene)> listener) {
    int h = state().nextListener++;
    state().unloadedListeners.emplace_back(h, std::move(listener));
    return h;
}
void SceneManager::RemoveSceneUnloaded(int handle) {
    auto& l = state().unloadedListeners;
    l.erase(std::remove_if(l.begin(), l.end(), [&](auto& p) { return p.first == handle; }), l.end());
}

void SceneManager::ProcessPending() {
    auto& s = state();
    int frame = Time::frameCount();
    while (!s.pending.empty()) {
        Pending& p = s.pending.front();
        if (p.requestFrame >= frame) break;  // requested during this frame: next frame
        if (p.kind == Pending::Kind::Unload) {
            Pending done = std::move(p);
            s.pending.pop_front();
            Unload(done.unloadHandle);
            done.op->Complete();
            continue;
        }
        if (p.op) {
            if (p.readyFrame < 0) {
                p.op->SetProgress(0.9f);
                p.readyFrame = frame;
                break;
            }
            if (p.readyFrame >= frame || !p.op->allowSceneActivation()) break;
        }
        Pending done = std::move(p);
        s.pending.pop_front();
        Load(done.scene, done.mode);
        if (done.op) done.op->Complete();
    }
}

void SceneManager::Reset() {
    auto& s = state();
    s.pending.clear();
    auto loaded = s.loaded;
    for (int h : loaded) DestroySceneObjects(h);
    if (s.dontDestroy) DestroySceneObjects(s.dontDestroy);
    DestroySceneObjects(0);
    s.byIndex.clear();
    s.byName.clear();
    s.scenes.clear();
    s.loaded.clear();
    s.active = 0;
    s.dontDestroy = 0;
    s.loadedListeners.clear();
    s.unloadedListeners.clear();
    sceneLoaded().Clear();
    sceneUnloaded().Clear();
    activeSceneChanged().Clear();
    roots().clear();
}

} // namespace Zemble
