#include "framework/ui/display/UIFollowTarget.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/ui/RectTransformUtility.h"

// The game UI has its own UIFollowTarget under the plain name; this one goes by its namespace.
ZEMBLE_REGISTER_COMPONENT_WITH(Takrel::UIFollowTarget, ::Zemble::ComponentOptions().Named("Takrel.UIFollowTarget"), ZEMBLE_FIELD(target),
                               ZEMBLE_FIELD(gameCamera), ZEMBLE_FIELD(canvas))

namespace Takrel {

Zemble::Vector3 UIFollowTarget::CalculateScreenPosition(const Zemble::Vector3& position, Zemble::Camera* camera,
                                                        Zemble::Canvas* canvas, Zemble::RectTransform* rectTransform) {
    bool given = camera && canvas && rectTransform;
    Zemble::Debug::Assert(given, "CalculateScreenPosition needs a camera, a canvas and a rectangle.");
    if (!given) throw Zemble::ArgumentNullException("CalculateScreenPosition needs a camera, a canvas and a rectangle.");
    Zemble::Vector3 screen = camera->WorldToScreenPoint(position);
    Zemble::Vector2 point(screen.x, screen.y);
    if (screen.z < 0) point = Zemble::Vector2(kBehindCameraPoint, kBehindCameraPoint);
    Zemble::Camera* uiCamera = canvas->renderMode() == Zemble::RenderMode::ScreenSpaceOverlay ? nullptr : canvas->worldCamera();
    Zemble::Vector3 world;
    if (!Zemble::RectTransformUtility::ScreenPointToWorldPointInRectangle(rectTransform, point, uiCamera, world))
        return Zemble::Vector3(0, 0, 0);
    return world;
}

void UIFollowTarget::Awake() {
    rectTransform = Zemble::Ref<Zemble::RectTransform>(GetComponent<Zemble::RectTransform>());
    if (!gameCamera) gameCamera = Zemble::Ref<Zemble::Camera>(Zemble::Camera::main());
}

void UIFollowTarget::Start() { Synchronise(); }

void UIFollowTarget::LateUpdate() {
    if (!gameCamera) gameCamera = Zemble::Ref<Zemble::Camera>(Zemble::Camera::main());
    Synchronise();
}

void UIFollowTarget::Synchronise() {
    Zemble::Transform* t = target.get();
    Zemble::Camera* camera = gameCamera.get();
    Zemble::Canvas* c = canvas.get();
    Zemble::RectTransform* rect = rectTransform.get();
    if (!t || !camera || !c || !rect) return;
    rect->SetPosition(CalculateScreenPosition(t->position(), camera, c, rect));
}

} // namespace Takrel
