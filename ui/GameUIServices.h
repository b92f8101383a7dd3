#pragma once
// Services of the layers above the game UI (materials, object names), installed by start-up
// once they exist. Each is a callable with a default, so the UI works on its own.
#include <functional>
#include <string>

namespace Zemble {
class Camera;
class Object;
}

class GameUIServices {
public:
    using ObjectName = std::function<std::string(Zemble::Object*)>;
    using CameraQuery = std::function<Zemble::Camera*()>;

    // The name used to key shared orders; by default the object's own name.
    static std::string objectName(Zemble::Object* obj);
    static void SetObjectName(ObjectName provider);
    // The cameras the HUD followers project through: the render pipeline's main and UI
    // cameras once installed. By default the main camera is the engine's (tagged main) and
    // there is no UI camera, so followers stay where they are.
    static Zemble::Camera* mainCamera();
    static Zemble::Camera* uiCamera();
    static void SetCameras(CameraQuery main, CameraQuery ui);
    // Back to the defaults.
    static void Reset();

private:
    static ObjectName& NameProvider();
    static CameraQuery& MainProvider();
    static CameraQuery& UIProvider();
};
