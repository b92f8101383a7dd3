#include "ui/GameUIServices.h"

#include "platform/engine/core/Object.h"
#include "platform/engine/render/Camera.h"

GameUIServices::ObjectName& GameUIServices::NameProvider() {
    static ObjectName* provider = new ObjectName();  // lives for the process
    return *provider;
}

std::string GameUIServices::objectName(Zemble::Object* obj) {
    if (!obj) return {};
    if (const ObjectName& provider = NameProvider()) return provider(obj);
    return obj->name();
}

const std::string& GameUIServices::objectName(Zemble::Object* obj, std::string& scratch) {
    if (!obj) {
        scratch.clear();
        return scratch;
    }
    if (const ObjectName& provider = NameProvider()) {
        scratch = provider(obj);
        return scratch;
    }
    return obj->name();
}

void GameUIServices::SetObjectName(ObjectName provider) { NameProvider() = std::move(provider); }

GameUIServices::CameraQuery& GameUIServices::MainProvider() {
    static CameraQuery* provider = new CameraQuery();  // lives for the process
    return *provider;
}

GameUIServices::CameraQuery& GameUIServices::UIProvider() {
    static CameraQuery* provider = new CameraQuery();  // lives for the process
    return *provider;
}

Zemble::Camera* GameUIServices::mainCamera() {
    if (const CameraQuery& provider = MainProvider()) return provider();
    return Zemble::Camera::main();
}

Zemble::Camera* GameUIServices::uiCamera() {
    if (const CameraQuery& provider = UIProvider()) return provider();
    return nullptr;
}

void GameUIServices::SetCameras(CameraQuery main, CameraQuery ui) {
    MainProvider() = std::move(main);
    UIProvider() = std::move(ui);
}

GameUIServices::Startup& GameUIServices::StartupProviders() {
    static Startup* services = new Startup();  // lives for the process
    return *services;
}

void GameUIServices::SetStartup(Startup services) { StartupProviders() = std::move(services); }

void GameUIServices::OnUIMouseClickEffect(Zemble::GameObject* effectObject, const std::vector<Zemble::GameObject*>& effects,
                                          Zemble::Component* canvas, Zemble::Transform* transform) {
    if (auto& f = StartupProviders().onUIMouseClickEffect) f(effectObject, effects, canvas, transform);
}

bool GameUIServices::gameRootExists() {
    auto& f = StartupProviders().gameRootExists;
    return f && f();
}

bool GameUIServices::LuaClearCache() {
    auto& f = StartupProviders().luaClearCache;
    return f && f();
}

void GameUIServices::Restart() {
    if (auto& f = StartupProviders().restart) f();
}

std::string GameUIServices::storedName(const std::string& path) {
    auto& f = StartupProviders().storedName;
    return f ? f(path) : path;
}

GameUIServices::ClonedMaterial& GameUIServices::ClonedProvider() {
    static ClonedMaterial* provider = new ClonedMaterial();  // lives for the process
    return *provider;
}

GameUIServices::ResumeSharedMaterials& GameUIServices::ResumeProvider() {
    static ResumeSharedMaterials* provider = new ResumeSharedMaterials();  // lives for the process
    return *provider;
}

GameUIServices::EffectCounter& GameUIServices::CounterProvider() {
    static EffectCounter* provider = new EffectCounter();  // lives for the process
    return *provider;
}

bool GameUIServices::hasMaterialProvider() { return static_cast<bool>(ClonedProvider()); }

Zemble::Material* GameUIServices::getClonedMaterial(Zemble::Renderer* renderer) {
    if (!renderer) return nullptr;
    if (const ClonedMaterial& provider = ClonedProvider()) return provider(renderer);
    return nullptr;
}

void GameUIServices::resumeSharedMaterials(Zemble::Renderer* renderer) {
    if (!renderer) return;
    if (const ResumeSharedMaterials& provider = ResumeProvider()) provider(renderer);
}

void GameUIServices::SetMaterialProvider(ClonedMaterial cloned, ResumeSharedMaterials resume) {
    ClonedProvider() = std::move(cloned);
    ResumeProvider() = std::move(resume);
}

void GameUIServices::addUIEffectCount(int delta) {
    if (const EffectCounter& provider = CounterProvider()) provider(delta);
}

void GameUIServices::SetUIEffectCounter(EffectCounter counter) { CounterProvider() = std::move(counter); }

GameUIServices::MaterialQuery& GameUIServices::HUDMaterialProvider() {
    static MaterialQuery* provider = new MaterialQuery();  // lives for the process
    return *provider;
}

Zemble::Material* GameUIServices::hudMaterial() {
    if (const MaterialQuery& provider = HUDMaterialProvider()) return provider();
    return nullptr;
}

void GameUIServices::SetHUDMaterial(MaterialQuery query) { HUDMaterialProvider() = std::move(query); }

void GameUIServices::Reset() {
    StartupProviders() = Startup();
    HUDMaterialProvider() = nullptr;
    ClonedProvider() = nullptr;
    ResumeProvider() = nullptr;
    CounterProvider() = nullptr;
    NameProvider() = nullptr;
    MainProvider() = nullptr;
    UIProvider() = nullptr;
}
