/*
 * Projects a world point to the screen and then back onto a rect transform's plane, and keeps the
 * component's entry in HUDUIFollow in step with its enabled state. The static conversion reads no
 * member, so a caller passes in its own camera, canvas and rect.
 */
#include "ui/UIFollowTarget.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "ui/HUDUIFollow.h"

ZEMBLE_REGISTER_COMPONENT(UIFollowTarget, ZEMBLE_FIELD(Target), ZEMBLE_FIELD(Canvas), ZEMBLE_FIELD(OffsetPos))

Zemble::Vector3 UIFollowTarget::CalculateScreenPosition(const Zemble::Camera* camera, const Zemble::Canvas* canvas,
                                                        const Zemble::RectTransform* rectTransform,
                                                        const Zemble::Vector3& worldPosition) {
    if (!camera || !canvas || !rectTransform) return Zemble::Vector3(0, 0, 0);
    const Zemble::Vector3 screen = camera->WorldToScreenPoint(worldPosition);
    const Zemble::Vector2 point(screen.x, screen.y);
    Zemble::Vector3 world(0, 0, 0);
    // Null is what the rectangle conversion expects for an overlay canvas, which is drawn without
    // a camera. The other two modes cast through the canvas's own camera, which may differ from
    // the one that projected the world point.
    const Zemble::Camera* through = nullptr;
    switch (canvas->renderMode()) {
    case Zemble::RenderMode::ScreenSpaceOverlay: through = nullptr; break;
    case Zemble::RenderMode::ScreenSpaceCamera:
    case Zemble::RenderMode::WorldSpace: through = canvas->worldCamera(); break;
    default: return Zemble::Vector3(0, 0, 0);
    }
    if (!Zemble::RectTransformUtility::ScreenPointToWorldPointInRectangle(rectTransform, point, through, world))
        return Zemble::Vector3(0, 0, 0);
    return world;
}

void UIFollowTarget::Awake() { RectTransform = gameObject()->GetComponent<Zemble::RectTransform>(); }

void UIFollowTarget::OnEnable() { HUDUIFollow::Instance().AddFollower(this); }

void UIFollowTarget::OnDisable() { HUDUIFollow::Instance().RemoveFollower(this); }
