/*
 * Passes the game UI's outward calls to functions held in one process-wide table, and falls back
 * to a default where an entry is empty. Readers fetch their entry at each call, so a newly
 * installed table takes effect from the next call on.
 */
#include "ui/GameUIServices.h"

#include "platform/engine/core/Object.h"
#include "platform/engine/render/Camera.h"

GameUIServices& GameUIServices::Get() {
    static GameUIServices* table = new GameUIServices();  // read until the process ends
    return *table;
}

// Replaces the whole table and merges nothing: an entry left empty in the new table returns to its
// default even if the old one had it.
void GameUIServices::Install(GameUIServices table) { Get() = std::move(table); }

void GameUIServices::Reset() { Get() = GameUIServices(); }

// The readers call a copy of their entry (the call may install the table anew), except the
// object names, asked for every shared order, whose provider only reads a cache.

std::string GameUIServices::objectName(Zemble::Object* obj) {
    if (!obj) return {};
    if (const ObjectName& provider = Get().objectNameQuery) return provider(obj);
    return obj->name();
}

// The result refers either to scratch or to the object's own name, so it lasts only as long as
// that string is left unchanged. Comparing two names needs two scratch strings.
const std::string& GameUIServices::objectName(Zemble::Object* obj, std::string& scratch) {
    if (!obj) {
        scratch.clear();
        return scratch;
    }
    if (const ObjectName& provider = Get().objectNameQuery) {
        scratch = provider(obj);
        return scratch;
    }
    return obj->name();
}

Zemble::Camera* GameUIServices::mainCamera() {
    // Without the copy, a provider that calls Install would destroy the function object it is
    // running in.
    if (const CameraQuery provider = Get().mainCameraQuery) return provider();
    return Zemble::Camera::main();
}

Zemble::Camera* GameUIServices::uiCamera() {
    if (const CameraQuery provider = Get().uiCameraQuery) return provider();
    return nullptr;
}

void GameUIServices::OnUIMouseClickEffect(Zemble::GameObject* effectObject, const std::vector<Zemble::GameObject*>& effects,
                                          Zemble::Component* canvas, Zemble::Transform* transform) {
    if (const auto f = Get().startup.onUIMouseClickEffect) f(effectObject, effects, canvas, transform);
}

bool GameUIServices::gameRootExists() {
    const auto f = Get().startup.gameRootExists;
    return f && f();
}

bool GameUIServices::LuaClearCache() {
    const auto f = Get().startup.luaClearCache;
    // False can mean no service or a refusal by the service; FixButtonComponent::Repair treats
    // both alike and clears the cache itself.
    return f && f();
}

void GameUIServices::Restart() {
    if (const auto f = Get().startup.restart) f();
}

std::string GameUIServices::storedName(const std::string& path) {
    const auto f = Get().startup.storedName;
    return f ? f(path) : path;
}

// Lets a caller tell a missing provider from one that found no material, since getClonedMaterial
// answers null for both.
bool GameUIServices::hasMaterialProvider() { return static_cast<bool>(Get().clonedMaterialQuery); }

Zemble::Material* GameUIServices::getClonedMaterial(Zemble::Renderer* renderer) {
    if (!renderer) return nullptr;
    if (const ClonedMaterial provider = Get().clonedMaterialQuery) return provider(renderer);
    return nullptr;
}

void GameUIServices::resumeSharedMaterials(Zemble::Renderer* renderer) {
    if (!renderer) return;
    if (const ResumeSharedMaterials provider = Get().resumeSharedMaterialsCall) provider(renderer);
}

void GameUIServices::addUIEffectCount(int delta) {
    // No total is kept here. A delta sent while the entry is empty is dropped, and a counter
    // installed later does not learn of it.
    if (const EffectCounter counter = Get().uiEffectCounter) counter(delta);
}

Zemble::Material* GameUIServices::hudMaterial() {
    if (const MaterialQuery provider = Get().hudMaterialQuery) return provider();
    return nullptr;
}
