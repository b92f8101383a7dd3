#pragma once
// A HUD element that stands over a world transform: registered with HUDUIFollow while enabled,
// which places it every frame.
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {
class Camera;
class Canvas;
class RectTransform;
class Transform;
}

class UIFollowTarget : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UIFollowTarget, Zemble::ScriptBehaviour)
public:
    // The world point seen by `camera` at worldPosition, placed on the rect transform's plane as
    // the canvas sees it; (0, 0, 0) when the conversion fails.
    static Zemble::Vector3 CalculateScreenPosition(const Zemble::Camera* camera, const Zemble::Canvas* canvas,
                                                   const Zemble::RectTransform* rectTransform,
                                                   const Zemble::Vector3& worldPosition);

    Zemble::Ref<Zemble::Transform> Target;
    // Needed by the job path (65 followers and more).
    Zemble::Ref<Zemble::Canvas> Canvas;
    Zemble::Vector3 OffsetPos;
    Zemble::Ref<Zemble::RectTransform> RectTransform;
    int ID = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
