#pragma once
// Turns a single tap on the 3D scene into a click on a clickable object (an NPC, an item on the
// ground) or a click on the walkable ground. Lives on the scene camera; taps inside one reserved
// screen rectangle (a joystick area, say) are ignored.
#include <array>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/physics/RaycastHit.h"
#include "ui/GameUIDelegates.h"

namespace Zemble {
class Camera;
class RectTransform;
}
namespace Fingertip::Touch {
class Gesture;
}

class ClickManager : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ClickManager, Zemble::ScriptBehaviour)
public:
    using ClickGroundDelegate = ClickManager_ClickGroundDelegate;
    static constexpr int kMaxHits = 20;

    // The instance that awoke last; null once it is destroyed.
    static ClickManager* Instance();

    ClickGroundDelegate ListenClickGround(const ClickGroundDelegate& listener);
    void UnlistenClickGround(const ClickGroundDelegate& listener);
    // Taps inside the rectangle from the transform's offset-min to its offset-max, taken as
    // screen pixels, are ignored.
    void SetResearveArea(Zemble::RectTransform* rectTransform);
    const Zemble::Rect& reservedArea() const { return reservedArea_; }

    // The simple-tap handler, at a screen position.
    void OnTap(Fingertip::Touch::Gesture* gesture);
    void Tap(Zemble::Vector2 screen);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static std::array<Zemble::RaycastHit, kMaxHits> clickableHits;
    static std::array<Zemble::RaycastHit, kMaxHits> groundHits;

    Zemble::Rect reservedArea_;
    Zemble::Ref<Zemble::Camera> sceneCamera_;
    ClickGroundDelegate onClickGround_;
    bool subscribed_ = false;
};
