#pragma once
// The calls the game UI makes up the layers (cameras, materials, object names, the game root),
// in one table. Start-up fills a table and installs it once at launch (app/startup). Each
// reader below has a default for an empty entry, so the UI works on its own.
#include <functional>
#include <string>
#include <vector>

namespace Zemble {
class Camera;
class Component;
class GameObject;
class Material;
class Object;
class Renderer;
class Transform;
}

struct GameUIServices {
    using ObjectName = std::function<std::string(Zemble::Object*)>;
    using CameraQuery = std::function<Zemble::Camera*()>;
    using ClonedMaterial = std::function<Zemble::Material*(Zemble::Renderer*)>;
    using ResumeSharedMaterials = std::function<void(Zemble::Renderer*)>;
    using MaterialQuery = std::function<Zemble::Material*()>;
    using EffectCounter = std::function<void(int delta)>;

    // ---- the entries ----
    // The name shared orders key by (the cached object names).
    ObjectName objectNameQuery;
    // The cameras the HUD followers project through (the render pipeline's main and UI cameras).
    CameraQuery mainCameraQuery;
    CameraQuery uiCameraQuery;
    // A renderer's own copy of its material, and giving it its shared materials back (the
    // material manager's).
    ClonedMaterial clonedMaterialQuery;
    ResumeSharedMaterials resumeSharedMaterialsCall;
    // The material HUD graphics copy (the active pipeline asset's).
    MaterialQuery hudMaterialQuery;
    // Counts UI effects towards the pipeline's UI bloom switch.
    EffectCounter uiEffectCounter;
    // Start-up's services, live once the game root has awoken.
    struct Startup {
        std::function<void(Zemble::GameObject* effectObject, const std::vector<Zemble::GameObject*>& effects,
                           Zemble::Component* canvas, Zemble::Transform* transform)>
            onUIMouseClickEffect;
        std::function<bool()> gameRootExists;
        std::function<bool()> luaClearCache;
        std::function<void()> restart;
        std::function<std::string(const std::string& path)> storedName;
    };
    Startup startup;

    static GameUIServices& Get();
    static void Install(GameUIServices table);
    // An empty table: every reader back to its default.
    static void Reset();

    // ---- the readers ----
    // The name used to key shared orders; by default the object's own name.
    static std::string objectName(Zemble::Object* obj);
    // The same name without a copy where it can be: the object's own, or the provider's
    // answer kept in scratch.
    static const std::string& objectName(Zemble::Object* obj, std::string& scratch);
    // By default the main camera is the engine's (tagged main) and there is no UI camera, so
    // followers stay where they are.
    static Zemble::Camera* mainCamera();
    static Zemble::Camera* uiCamera();
    // Without the start-up services: no click effect, no game root, no script cache clearing
    // (false), no restart, and stored names equal to the paths.
    static void OnUIMouseClickEffect(Zemble::GameObject* effectObject, const std::vector<Zemble::GameObject*>& effects,
                                     Zemble::Component* canvas, Zemble::Transform* transform);
    static bool gameRootExists();
    static bool LuaClearCache();
    static void Restart();
    static std::string storedName(const std::string& path);
    // Without a material provider there are no copies: the copy query answers null and the UI
    // effects leave materials alone.
    static bool hasMaterialProvider();
    static Zemble::Material* getClonedMaterial(Zemble::Renderer* renderer);
    static void resumeSharedMaterials(Zemble::Renderer* renderer);
    // None by default, and then HUD graphics draw without one.
    static Zemble::Material* hudMaterial();
    // Nothing by default.
    static void addUIEffectCount(int delta);
};
