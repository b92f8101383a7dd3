#pragma once
// Services of the layers above the game UI (materials, object names), installed by start-up
// once they exist. Each is a callable with a default, so the UI works on its own.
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

class GameUIServices {
public:
    using ObjectName = std::function<std::string(Zemble::Object*)>;
    using CameraQuery = std::function<Zemble::Camera*()>;

    // The name used to key shared orders; by default the object's own name.
    static std::string objectName(Zemble::Object* obj);
    // The same name without a copy where it can be: the object's own, or the provider's
    // answer kept in scratch.
    static const std::string& objectName(Zemble::Object* obj, std::string& scratch);
    static void SetObjectName(ObjectName provider);
    // The cameras the HUD followers project through: the render pipeline's main and UI
    // cameras once installed. By default the main camera is the engine's (tagged main) and
    // there is no UI camera, so followers stay where they are.
    static Zemble::Camera* mainCamera();
    static Zemble::Camera* uiCamera();
    static void SetCameras(CameraQuery main, CameraQuery ui);
    // Start-up's services, installed when the game root awakes. Without them: no click
    // effect, no game root, no script cache clearing (false), no restart, and stored names
    // equal to the paths.
    struct Startup {
        std::function<void(Zemble::GameObject* effectObject, const std::vector<Zemble::GameObject*>& effects,
                           Zemble::Component* canvas, Zemble::Transform* transform)>
            onUIMouseClickEffect;
        std::function<bool()> gameRootExists;
        std::function<bool()> luaClearCache;
        std::function<void()> restart;
        std::function<std::string(const std::string& path)> storedName;
    };
    static void SetStartup(Startup services);
    static void OnUIMouseClickEffect(Zemble::GameObject* effectObject, const std::vector<Zemble::GameObject*>& effects,
                                     Zemble::Component* canvas, Zemble::Transform* transform);
    static bool gameRootExists();
    static bool LuaClearCache();
    static void Restart();
    static std::string storedName(const std::string& path);

    // A renderer's own copy of its material, and giving it its shared materials back (the
    // material manager's, once installed). Uninstalled there are no copies: the copy query
    // answers null and the UI effects leave materials alone.
    using ClonedMaterial = std::function<Zemble::Material*(Zemble::Renderer*)>;
    using ResumeSharedMaterials = std::function<void(Zemble::Renderer*)>;
    static bool hasMaterialProvider();
    static Zemble::Material* getClonedMaterial(Zemble::Renderer* renderer);
    static void resumeSharedMaterials(Zemble::Renderer* renderer);
    static void SetMaterialProvider(ClonedMaterial cloned, ResumeSharedMaterials resume);
    // The material HUD graphics copy (the active pipeline asset's, once installed; none by
    // default, and then HUD graphics draw without one).
    using MaterialQuery = std::function<Zemble::Material*()>;
    static Zemble::Material* hudMaterial();
    static void SetHUDMaterial(MaterialQuery query);
    // Counts UI effects towards the UI bloom switch (the pipeline's, once installed; nothing
    // by default).
    using EffectCounter = std::function<void(int delta)>;
    static void addUIEffectCount(int delta);
    static void SetUIEffectCounter(EffectCounter counter);
    // Back to the defaults.
    static void Reset();

private:
    static ObjectName& NameProvider();
    static CameraQuery& MainProvider();
    static CameraQuery& UIProvider();
    static Startup& StartupProviders();
    static ClonedMaterial& ClonedProvider();
    static ResumeSharedMaterials& ResumeProvider();
    static EffectCounter& CounterProvider();
    static MaterialQuery& HUDMaterialProvider();
};
