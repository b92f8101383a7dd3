#pragma once
// The on-screen movement stick: follows one finger through the touch-gesture driver, keeps the
// thumb within `radius` of the centre and reports the thumb offset when a drag begins, every
// `eventInterval` while it lasts, and when it ends. A second finger never takes over a drag.
#include "platform/engine/base/Event.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/math/Vector2.h"

namespace Zemble {
class Canvas;
class Camera;
class GameObject;
class RectTransform;
}
namespace Fingertip::Touch {
class Gesture;
}

enum class JoystickMode { Fixed = 0, Dynamic = 1, LocalDynamic = 2 };

class UIJoystick : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UIJoystick, Zemble::ScriptBehaviour)
public:
    using DragEvent = Zemble::Event<float, float>;
    using TouchedEvent = Zemble::Event<bool, int>;

    void AddDragBeginListener(const DragEvent::Handler& h) { OnDragBegin.Add(h); }
    void AddDragUpdateListener(const DragEvent::Handler& h) { OnDragUpdate.Add(h); }
    void AddDragEndListener(const DragEvent::Handler& h) { OnDragEnd.Add(h); }
    void AddIsTouchedListener(const TouchedEvent::Handler& h) { OnIsTouched.Add(h); }
    void SetDynamicRange(float range) { dynamicRange = range; }

    bool touched() const { return touched_; }
    int fingerIndex() const { return fingerIndex_; }
    Zemble::Vector2 direction() const { return direction_; }
    Zemble::Vector2 homePosition() const { return homePosition_; }

    float radius = 80;
    Zemble::Ref<Zemble::GameObject> visibleRoot;
    Zemble::Ref<Zemble::RectTransform> thumb;
    Zemble::Ref<Zemble::RectTransform> bg;
    JoystickMode mode = JoystickMode::Fixed;
    float eventInterval = 0.1f;
    bool rotateBG = false;
    bool isAutoFade = false;
    float dynamicRange = 380;

    DragEvent OnDragBegin;
    DragEvent OnDragUpdate;
    DragEvent OnDragEnd;
    TouchedEvent OnIsTouched;

    // The gesture handlers (public so the scripts and tests can drive them).
    void FingerDown(Fingertip::Touch::Gesture* gesture);
    void FingerMove(Fingertip::Touch::Gesture* gesture);
    void FingerUp(Fingertip::Touch::Gesture* gesture);
    void TouchCancel(Fingertip::Touch::Gesture* gesture);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ActiveSceneChanged(Zemble::Scene previous, Zemble::Scene next);
    void Release(bool raiseEnd);
    Zemble::RectTransform* rootRect() const;
    Zemble::Camera* camera() const;
    void SetRootVisible(bool on);

    Zemble::Ref<Zemble::Canvas> canvas_;
    Zemble::Ref<Zemble::RectTransform> thumbArea_;
    bool touched_ = false;
    float lastUpdateTime_ = 0;
    Zemble::Vector2 direction_;
    Zemble::Vector2 homePosition_;
    int fingerIndex_ = -1;
    bool subscribed_ = false;
};
