/*
 * Renders a model through a display camera into a temporary texture shown by a raw image. The
 * public display methods differ in the placement and projection they pass; all of them end in
 * DisplayCommon, which obtains the texture, sets up the camera and its controller, and parents the
 * model. The texture is held while the component is enabled with a model: OnDisable gives it back
 * and OnEnable obtains a new one. Update refits the orthographic size, while drags and the setters
 * adjust the model already shown.
 */
#include "framework/ui/display/UI3DDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/render/RenderTextureDescriptor.h"
#include "platform/ui/EventData.h"
#include "platform/ui/RectTransform.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UI3DDisplay, ZEMBLE_FIELD(displayImage), ZEMBLE_FIELD(displayCamera),
                          ZEMBLE_FIELD(displayLayer), ZEMBLE_FIELD(dragSpeed), ZEMBLE_FIELD(displayRotation),
                          ZEMBLE_FIELD(displayScale), ZEMBLE_FIELD(fitScaleRoot), ZEMBLE_FIELD(autoFixed),
                          ZEMBLE_FIELD(standScale), ZEMBLE_FIELD(scalePow))

namespace Takrel {

using Zemble::Quaternion;
using Zemble::Vector3;

// Finds the controller on the display camera's object, adding one if there is none, and caches it.
// Returns null while no display camera is set and nothing is cached.
UI3DDisplayCamera* UI3DDisplay::CameraCtrl() {
    if (!displayCameraCtrl) {
        if (Zemble::Camera* camera = displayCamera.get()) {
            auto* ctrl = camera->GetComponent<UI3DDisplayCamera>();
            if (!ctrl) ctrl = camera->gameObject()->AddComponent<UI3DDisplayCamera>();
            displayCameraCtrl = Zemble::Ref<UI3DDisplayCamera>(ctrl);
        }
    }
    return displayCameraCtrl.get();
}

void UI3DDisplay::Awake() {
    if (!displayImage) displayImage = Zemble::Ref<Zemble::UI::RawImage>(GetComponent<Zemble::UI::RawImage>());
    // A model may have been passed in before Awake runs; then the image and camera are already in
    // use and must stay enabled.
    if (!displayObject) {
        if (auto* image = displayImage.get()) image->SetEnabled(false);
        if (auto* camera = displayCamera.get()) {
            camera->SetEnabled(false);
            CameraCtrl();
        }
    }
}

void UI3DDisplay::OnEnable() {
    // Without a model no texture is taken; DisplayCommon obtains it when the first model arrives.
    // With a model kept from before a disable, this restores the picture.
    if (!displayObject || displayTexture) return;
    Zemble::RenderTexture* texture = ObtainTexture();
    if (auto* image = displayImage.get()) {
        image->SetTexture(texture);
        image->SetEnabled(true);
    }
    if (auto* camera = displayCamera.get()) {
        camera->targetTexture = Zemble::Ref<Zemble::RenderTexture>(texture);
        camera->SetEnabled(true);
    }
}

// The model reference is kept here, which is what lets OnEnable resume the display.
void UI3DDisplay::OnDisable() {
    if (!displayTexture) return;
    ReleaseTexture();
    if (auto* image = displayImage.get()) {
        image->SetTexture(nullptr);
        image->SetEnabled(false);
    }
    if (auto* camera = displayCamera.get()) {
        camera->targetTexture = Zemble::Ref<Zemble::RenderTexture>();
        camera->SetEnabled(false);
    }
}

void UI3DDisplay::OnDestroy() {
    // A texture is still held here only if OnDisable has not already released it.
    if (displayTexture) {
        ReleaseTexture();
        if (auto* image = displayImage.get()) image->SetTexture(nullptr);
        if (auto* camera = displayCamera.get()) {
            camera->targetTexture = Zemble::Ref<Zemble::RenderTexture>();
            camera->SetEnabled(false);
        }
    }
    // Letting go of the model makes the controller take its records off the model's renderers.
    if (auto* ctrl = displayCameraCtrl.get()) ctrl->SetDisplayObject(nullptr);
}

void UI3DDisplay::Update() { FitOrthographicSize(); }

void UI3DDisplay::DisplayPerspective(Zemble::GameObject* model, const Vector3& position, const Vector3& rotation,
                                     float fieldOfView, float nearClipPlane, float farClipPlane) {
    DisplayCommon(model, Vector3(0, 0, 0), position, Quaternion::Euler(rotation), false, 0.0f, fieldOfView, nearClipPlane,
                  farClipPlane);
}

void UI3DDisplay::DisplayPerspectiveSimple(Zemble::GameObject* model, const Vector3& position, const Vector3& rotation) {
    DisplayCommon(model, Vector3(0, 0, 0), position, Quaternion::Euler(rotation), false, 0.0f, 40.0f, 0.3f, 500.0f);
}

void UI3DDisplay::DisplayPerspectiveWithOffset(Zemble::GameObject* model, const Vector3& offset, const Vector3& position,
                                               const Vector3& rotation) {
    DisplayCommon(model, offset, position, Quaternion::Euler(rotation), false, 0.0f, 40.0f, 0.3f, 500.0f);
}

// The field of view of 60 is merely stored on the camera, as an orthographic projection does not
// use it.
void UI3DDisplay::DisplayOrthographic(Zemble::GameObject* model, const Vector3& position, const Vector3& rotation,
                                      float orthoSize, float nearClipPlane, float farClipPlane) {
    DisplayCommon(model, Vector3(0, 0, 0), position, Quaternion::Euler(rotation), true, orthoSize, 60.0f, nearClipPlane,
                  farClipPlane);
}

void UI3DDisplay::DisplayOrthographicSimple(Zemble::GameObject* model, const Vector3& position, const Vector3& rotation) {
    DisplayCommon(model, Vector3(0, 0, 0), position, Quaternion::Euler(rotation), true, 200.0f, 60.0f, 0.3f, 200.0f);
}

void UI3DDisplay::Display(Zemble::GameObject* model, Zemble::Camera* lookCamera) {
    if (!lookCamera) throw Zemble::ArgumentNullException("lookCamera");
    // The local pose is copied, so the scale, rotation and position of the look camera's parents
    // play no part.
    Zemble::Transform* look = lookCamera->transform();
    DisplayCommon(model, Vector3(0, 0, 0), look->localPosition(), look->localRotation(), lookCamera->orthographic,
                  lookCamera->orthographicSize, lookCamera->fieldOfView, lookCamera->nearClipPlane, lookCamera->farClipPlane);
}

// Checks its references before changing any state, so a call that throws for a missing image,
// camera or model leaves the current display as it was. The fit root's scale is reset early and
// worked out last, once the model is in place.
void UI3DDisplay::DisplayCommon(Zemble::GameObject* model, const Vector3& offset, const Vector3& position,
                                const Quaternion& rotation, bool orthographic, float orthoSize, float fieldOfView,
                                float nearClipPlane, float farClipPlane) {
    Zemble::UI::RawImage* image = displayImage.get();
    Zemble::Camera* camera = displayCamera.get();
    Zemble::Debug::Assert(image != nullptr && camera != nullptr, "UI3DDisplay needs a display image and a display camera.", this);
    if (!image || !camera) throw Zemble::NullReferenceException("UI3DDisplay needs a display image and a display camera.");
    if (!model) throw Zemble::ArgumentNullException("model");

    displayObject = Zemble::Ref<Zemble::GameObject>(model);
    // A texture still held from an earlier call is reused, so showing another model does not take
    // a second one.
    if (!displayTexture) {
        Zemble::RenderTexture* texture = ObtainTexture();
        image->SetTexture(texture);
        camera->targetTexture = Zemble::Ref<Zemble::RenderTexture>(texture);
    }
    // Layers are 0..31: another number would shift past the mask's width.
    int layer = displayLayer;
    if (layer < 0 || layer > 31) {
        layer = std::clamp(layer, 0, 31);
        Zemble::Debug::LogWarning("UI3DDisplay: display layer " + std::to_string(displayLayer) + " is outside 0..31; layer " +
                                  std::to_string(layer) + " is used");
    }
    // The mask has one bit set, for example layer 5 gives 32, so the camera draws nothing outside
    // the display layer.
    camera->cullingMask = 1 << layer;
    camera->SetEnabled(true);
    camera->gameObject()->SetActive(true);

    UI3DDisplayCamera* ctrl = CameraCtrl();
    ctrl->SetDisplayObject(model);
    ctrl->SetDisplayLayer(layer);
    image->SetEnabled(true);

    Zemble::Transform* parent = transform();
    if (Zemble::Transform* fit = fitScaleRoot.get()) {
        // Back to 1 before the lossy scale is read below; otherwise the correction from a previous
        // call would be counted as part of the parents' scale.
        fit->SetLocalScale(Vector3(1, 1, 1));
        parent = fit;
    }
    Zemble::Transform* m = model->transform();
    // Parenting keeps the world pose, so the local pose is reset explicitly afterwards.
    m->SetParent(parent, true);
    m->SetLocalPosition(Vector3(0, 0, 0));
    m->SetLocalRotation(Quaternion::identity);
    m->SetLocalScale(Vector3(1, 1, 1));

    camera->orthographic = orthographic;
    camera->orthographicSize = orthoSize;
    camera->fieldOfView = fieldOfView;
    camera->nearClipPlane = nearClipPlane;
    camera->farClipPlane = farClipPlane;
    // The unscaled size is kept apart because FitOrthographicSize overwrites the camera's value;
    // scaling that value again on each update would compound.
    orthographicSize = orthoSize;

    // dragRotation is not cleared between models, so a new model appears with the turn left by
    // earlier drags until ResetRotation is called.
    m->SetLocalRotation(TurnedRotation());
    m->SetLocalScale(displayScale);
    // The local position was just set to zero, so this equals the offset. The camera's position
    // below is shifted by the same amount.
    displayPosition = offset + m->localPosition();
    m->SetLocalPosition(displayPosition);

    camera->gameObject()->SetLayer(0);
    camera->transform()->SetLocalPosition(position + displayPosition);
    camera->transform()->SetLocalRotation(rotation);

    if (Zemble::Transform* fit = fitScaleRoot.get()) {
        Vector3 lossy = fit->lossyScale();
        Vector3 own = transform()->localScale();
        // A parent scaled to zero on an axis leaves nothing to make up for: that axis keeps 1.
        const auto undo = [](float ownAxis, float lossyAxis) { return lossyAxis != 0.0f ? ownAxis / lossyAxis : 1.0f; };
        if (lossy.x == 0.0f || lossy.y == 0.0f || lossy.z == 0.0f)
            Zemble::Debug::LogWarning("UI3DDisplay: the fit root's parents have a zero scale; that axis is left at 1");
        // With an own x scale of 1 and a lossy one of 0.5 the result is 2, which brings the root's
        // overall x scale back to 0.5 * 2 = 1.
        fit->SetLocalScale(Vector3(undo(own.x, lossy.x), undo(own.y, lossy.y), undo(own.z, lossy.z)));
    }
    FitOrthographicSize();
}

// Derives the camera's size from the stored base size and the fit root's x scale; without a fit
// root or camera it does nothing. A base of 200 and a scale of 2 give 400. With autoFixed, the
// parent's scale also enters, for orthographic cameras.
void UI3DDisplay::FitOrthographicSize() {
    Zemble::Transform* fit = fitScaleRoot.get();
    Zemble::Camera* camera = displayCamera.get();
    if (!fit || !camera) return;
    if (!autoFixed) {
        camera->orthographicSize = orthographicSize * fit->localScale().x;
        return;
    }
    if (!camera->orthographic) return;
    Zemble::Transform* parent = transform()->parent();
    float p = parent ? parent->lossyScale().x : 1.0f;
    // Below standScale the size shrinks by a power of the ratio: a parent at half of standScale
    // with a scalePow of 2.5 gives a factor of about 0.18.
    if (standScale > p)
        camera->orthographicSize = orthographicSize * fit->localScale().x * std::pow(p / standScale, scalePow);
}

// Settles the texture size from the image's rectangle the first time an image is available. Later
// changes to the rectangle do not alter it.
void UI3DDisplay::SetupResolution() {
    Zemble::UI::RawImage* image = displayImage.get();
    if (resolutionSetup || !image) return;
    resolutionSetup = true;
    image->SetEnabled(true);
    Zemble::Rect rect = image->rectTransform()->rect();
    int64_t width = static_cast<int64_t>(std::floor(rect.width));
    int64_t height = static_cast<int64_t>(std::floor(rect.height));
    // A rectangle without area keeps the default size rather than asking for a 0 x 0 texture.
    if (width < 1 || height < 1) return;
    // The limits apply once a side exceeds 2048, so 2000 x 1000 stays as it is although it is
    // wider than 1800. A 3600 x 1200 rectangle becomes 1800 x 600, and 2100 x 2100 becomes 1200 x
    // 1200.
    if (width > KeptResolution || height > KeptResolution) {
        // Scale by the larger of width / 1800 and height / 1200, in whole numbers so the
        // limiting side lands exactly on its maximum.
        if (width * MaxResolutionY >= height * MaxResolutionX) {
            height = height * MaxResolutionX / width;
            width = MaxResolutionX;
        } else {
            width = width * MaxResolutionY / height;
            height = MaxResolutionY;
        }
    }
    // Whole-number division can bring a very thin side to 0: 4000 x 1 gives 1800 x 0, which is
    // raised to 1800 x 1.
    resolutionX = static_cast<int>(std::max<int64_t>(1, width));
    resolutionY = static_cast<int>(std::max<int64_t>(1, height));
}

// Takes a pooled texture that ReleaseTexture must hand back. Callers attach it to the image and
// camera themselves, and call this only when no texture is held, since the reference is
// overwritten.
Zemble::RenderTexture* UI3DDisplay::ObtainTexture() {
    SetupResolution();
    Zemble::RenderTextureDescriptor descriptor(resolutionX, resolutionY, Zemble::RenderTextureFormat::ARGB32, 32);
    descriptor.autoGenerateMips = false;
    Zemble::RenderTexture* texture = Zemble::RenderTexture::GetTemporary(descriptor);
    displayTexture = Zemble::Ref<Zemble::RenderTexture>(texture);
    return texture;
}

void UI3DDisplay::ReleaseTexture() {
    if (Zemble::RenderTexture* texture = displayTexture.get()) Zemble::RenderTexture::ReleaseTemporary(texture);
    // The cleared reference is what the other methods test to learn that no texture is held.
    displayTexture = Zemble::Ref<Zemble::RenderTexture>();
}

// The set rotation and the drag angle are stored separately and combined here, so either can
// change without losing the other.
Quaternion UI3DDisplay::TurnedRotation() const {
    Quaternion r = Quaternion::Euler(displayRotation);
    return r * Quaternion::AngleAxis(dragRotation, r * Vector3(0, 1, 0));
}

void UI3DDisplay::ApplyWorldRotation() {
    if (Zemble::GameObject* model = displayObject.get()) model->transform()->SetRotation(TurnedRotation());
}

// Lets go of the model alone; the texture, image and camera stay set up, and the next display call
// reuses the texture.
void UI3DDisplay::ClearDisplay() {
    if (UI3DDisplayCamera* ctrl = CameraCtrl()) ctrl->SetDisplayObject(nullptr);
    displayObject = Zemble::Ref<Zemble::GameObject>();
}

void UI3DDisplay::SetRotation(const Vector3& eulerAngles) {
    displayRotation = eulerAngles;
    ApplyWorldRotation();
}

void UI3DDisplay::ResetRotation() {
    dragRotation = 0.0f;
    ApplyWorldRotation();
}

void UI3DDisplay::SetScale(const Vector3& scale) {
    displayScale = scale;
    if (Zemble::GameObject* model = displayObject.get()) model->transform()->SetLocalScale(scale);
}

void UI3DDisplay::OnDrag(Zemble::EventSystems::PointerEventData& eventData) {
    if (!displayObject || dragSpeed <= 0.0f) return;
    // The angle is in degrees: a 10 unit drag to the right at speed 10 in a 0.02 second frame
    // changes it by -2.
    dragRotation -= eventData.delta.x * dragSpeed * Zemble::Time::deltaTime();
    ApplyWorldRotation();
}

} // namespace Takrel
