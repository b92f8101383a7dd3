#pragma once
// UI3DDisplay: shows a 3D model inside a raw image. A display camera renders only the model's
// layer into a temporary render texture that the image shows; the model is placed under the
// element (or under a fit root that cancels the UI scale), turned by drags over the image and
// scaled; the orthographic size follows the UI scale. The model object stays the caller's.
#include "framework/ui/display/UI3DDisplayCamera.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/RawImage.h"

namespace Takrel {

class UI3DDisplay : public Zemble::ScriptBehaviour, public Zemble::EventSystems::IDragHandler {
    ZEMBLE_COMPONENT(UI3DDisplay, Zemble::ScriptBehaviour)
public:
    static constexpr int MaxResolutionX = 1800;
    static constexpr int MaxResolutionY = 1200;
    // Rectangles up to this on both sides keep their size.
    static constexpr int KeptResolution = 2048;
    static constexpr int DefaultResolution = 512;

    void DisplayPerspective(Zemble::GameObject* model, const Zemble::Vector3& position, const Zemble::Vector3& rotation,
                            float fieldOfView, float nearClipPlane, float farClipPlane);
    void DisplayPerspectiveSimple(Zemble::GameObject* model, const Zemble::Vector3& position, const Zemble::Vector3& rotation);
    void DisplayPerspectiveWithOffset(Zemble::GameObject* model, const Zemble::Vector3& offset, const Zemble::Vector3& position,
                                      const Zemble::Vector3& rotation);
    void DisplayOrthographic(Zemble::GameObject* model, const Zemble::Vector3& position, const Zemble::Vector3& rotation,
                             float orthographicSize, float nearClipPlane, float farClipPlane);
    void DisplayOrthographicSimple(Zemble::GameObject* model, const Zemble::Vector3& position, const Zemble::Vector3& rotation);
    // Copies the look camera's placement and projection; throws without one.
    void Display(Zemble::GameObject* model, Zemble::Camera* lookCamera);

    void ClearDisplay();
    void SetRotation(const Zemble::Vector3& eulerAngles);
    void ResetRotation();
    void SetScale(const Zemble::Vector3& scale);
    void SetDragSpeed(int speed) { dragSpeed = static_cast<float>(speed); }
    void OnDrag(Zemble::EventSystems::PointerEventData& eventData) override;
    Zemble::Transform* FitScaleRoot() const { return fitScaleRoot.get(); }
    Zemble::Camera* DisplayCamera() const { return displayCamera.get(); }
    void SetDisplayCamera(Zemble::Camera* camera) { displayCamera = Zemble::Ref<Zemble::Camera>(camera); }

    // Serialised.
    Zemble::Ref<Zemble::UI::RawImage> displayImage;
    Zemble::Ref<Zemble::Camera> displayCamera;
    int displayLayer = 0;
    float dragSpeed = 10.0f;
    Zemble::Vector3 displayRotation{0, 0, 0};
    Zemble::Vector3 displayScale{1, 1, 1};
    Zemble::Ref<Zemble::Transform> fitScaleRoot;
    bool autoFixed = false;
    float standScale = 0.1503516f;
    float scalePow = 2.5f;

    // Run time.
    float dragRotation = 0.0f;
    Zemble::Ref<UI3DDisplayCamera> displayCameraCtrl;
    Zemble::Ref<Zemble::RenderTexture> displayTexture;
    Zemble::Ref<Zemble::GameObject> displayObject;
    Zemble::Vector3 displayPosition;
    float orthographicSize = 0.0f;
    int resolutionX = DefaultResolution;
    int resolutionY = DefaultResolution;
    bool resolutionSetup = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void DisplayCommon(Zemble::GameObject* model, const Zemble::Vector3& offset, const Zemble::Vector3& position,
                       const Zemble::Quaternion& rotation, bool orthographic, float orthoSize, float fieldOfView,
                       float nearClipPlane, float farClipPlane);
    void FitOrthographicSize();
    void SetupResolution();
    Zemble::RenderTexture* ObtainTexture();
    void ReleaseTexture();
    void ApplyWorldRotation();
    Zemble::Quaternion TurnedRotation() const;
    UI3DDisplayCamera* CameraCtrl();
};

} // namespace Takrel
