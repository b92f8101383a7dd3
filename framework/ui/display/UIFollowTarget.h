#pragma once
// Takrel::UIFollowTarget: keeps a UI element over the screen position of a world object, once
// per frame after the other per-frame work; without a camera it uses the main camera. (The game
// UI has its own follower of the same short name outside this namespace.)
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Takrel {

class UIFollowTarget : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UIFollowTarget, Zemble::ScriptBehaviour)
public:
    // The screen point used for a world point behind the camera (normally off screen).
    static constexpr float kBehindCameraPoint = 10000.0f;

    Zemble::Transform* Target() const { return target.get(); }
    void SetTarget(Zemble::Transform* value) { target = Zemble::Ref<Zemble::Transform>(value); }
    Zemble::Canvas* Canvas() const { return canvas.get(); }
    void SetCanvas(Zemble::Canvas* value) { canvas = Zemble::Ref<Zemble::Canvas>(value); }
    Zemble::Camera* Camera() const { return gameCamera.get(); }
    void SetCamera(Zemble::Camera* value) { gameCamera = Zemble::Ref<Zemble::Camera>(value); }

    // The point on the rectangle's plane under the world point's screen position; (0, 0, 0)
    // when the conversion finds none. Throws when camera, canvas or rectangle is missing.
    static Zemble::Vector3 CalculateScreenPosition(const Zemble::Vector3& position, Zemble::Camera* camera,
                                                   Zemble::Canvas* canvas, Zemble::RectTransform* rectTransform);

    Zemble::Ref<Zemble::Transform> target;
    Zemble::Ref<Zemble::Camera> gameCamera;
    Zemble::Ref<Zemble::Canvas> canvas;
    Zemble::Ref<Zemble::RectTransform> rectTransform;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Synchronise();
};

} // namespace Takrel
