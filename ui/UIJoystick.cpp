/*
 * Runs a drag as a small state machine fed by the touch driver's events. FingerDown claims a
 * finger and tests or moves the root, FingerMove turns that finger's position into a clamped
 * offset, and a release, cancel or scene change lets go. The shared state is touched_ with
 * fingerIndex_: while it is set, another finger can neither start nor move a drag. Update reports
 * the stored offset at intervals, and LateUpdate recentres the thumb while nothing is held. Awake
 * has to come first, since it finds the parts and subscribes.
 */
#include "ui/UIJoystick.h"

#include <cmath>

#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Time.h"
#include "platform/gestures/TouchDriver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

using Fingertip::Touch::Gesture;
using Fingertip::Touch::TouchDriver;
using Zemble::Vector2;
using Zemble::Vector3;

namespace {
using GestureHandler = TouchDriver::GestureEvent::Handler;
}

Zemble::RectTransform* UIJoystick::rootRect() const {
    return visibleRoot ? visibleRoot->GetComponent<Zemble::RectTransform>() : nullptr;
}

Zemble::Camera* UIJoystick::camera() const { return canvas_ ? canvas_->worldCamera() : nullptr; }

void UIJoystick::SetRootVisible(bool on) {
    if (visibleRoot) visibleRoot->SetActive(on);
}

void UIJoystick::Awake() {
    canvas_ = GetComponentInParent<Zemble::Canvas>(true);
    if (!thumb)
        if (Zemble::Transform* t = transform()->Find("thumb")) thumb = t->GetComponent<Zemble::RectTransform>();
    if (!bg)
        if (Zemble::Transform* t = transform()->Find("bg")) bg = t->GetComponent<Zemble::RectTransform>();
    // Finger positions are measured in the thumb's parent, so the offset is zero at that parent's
    // pivot. Without this rect FingerMove does nothing.
    if (thumb && thumb->parent()) thumbArea_ = thumb->parent()->GetComponent<Zemble::RectTransform>();
    if (mode == JoystickMode::Dynamic && isAutoFade) SetRootVisible(false);

    // A Dynamic stick waits until the driver reports a swipe, while the other two modes react to
    // the touch itself. The same three handlers serve both sets.
    if (mode == JoystickMode::Dynamic) {
        TouchDriver::OnSwipeStart().Add(GestureHandler::FromMember(this, &UIJoystick::FingerDown));
        TouchDriver::OnSwipe().Add(GestureHandler::FromMember(this, &UIJoystick::FingerMove));
        TouchDriver::OnSwipeEnd().Add(GestureHandler::FromMember(this, &UIJoystick::FingerUp));
    } else {
        TouchDriver::OnTouchStart().Add(GestureHandler::FromMember(this, &UIJoystick::FingerDown));
        TouchDriver::OnTouchDown().Add(GestureHandler::FromMember(this, &UIJoystick::FingerMove));
        TouchDriver::OnTouchUp().Add(GestureHandler::FromMember(this, &UIJoystick::FingerUp));
    }
    TouchDriver::OnCancel().Add(GestureHandler::FromMember(this, &UIJoystick::TouchCancel));
    Zemble::SceneManager::activeSceneChanged().Add(
        Zemble::Event<Zemble::Scene, Zemble::Scene>::Handler::FromMember(this, &UIJoystick::ActiveSceneChanged));
    subscribed_ = true;
}

void UIJoystick::Start() {
    if (visibleRoot) {
        Vector3 p = visibleRoot->transform()->localPosition();
        homePosition_ = {p.x, p.y};
    }
}

void UIJoystick::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    // The subscriptions made in Awake, by the mode they were made under.
    for (auto kind : {TouchDriver::Kind::SwipeStart, TouchDriver::Kind::TouchStart})
        TouchDriver::On(kind).Remove(GestureHandler::FromMember(this, &UIJoystick::FingerDown));
    // Both kinds are removed whatever the mode, because mode is a public field and may have
    // changed since Awake.
    for (auto kind : {TouchDriver::Kind::Swipe, TouchDriver::Kind::TouchDown})
        TouchDriver::On(kind).Remove(GestureHandler::FromMember(this, &UIJoystick::FingerMove));
    for (auto kind : {TouchDriver::Kind::SwipeEnd, TouchDriver::Kind::TouchUp})
        TouchDriver::On(kind).Remove(GestureHandler::FromMember(this, &UIJoystick::FingerUp));
    TouchDriver::OnCancel().Remove(GestureHandler::FromMember(this, &UIJoystick::TouchCancel));
    Zemble::SceneManager::activeSceneChanged().Remove(
        Zemble::Event<Zemble::Scene, Zemble::Scene>::Handler::FromMember(this, &UIJoystick::ActiveSceneChanged));
}

void UIJoystick::FingerDown(Gesture* g) {
    if (!thumb) return;
    if (touched_ && fingerIndex_ != g->fingerIndex) return;
    if (isAutoFade) SetRootVisible(true);
    // The listeners are the scripts': each may destroy the stick.
    Zemble::AliveCheck alive(this);
    // The claimed finger going down again while still held means its release was not handled. The
    // old drag is ended first, with its last offset, so listeners get that end before a new begin.
    if (touched_ && fingerIndex_ == g->fingerIndex) {
        OnDragEnd.Invoke(direction_.x, direction_.y);
        if (!alive) return;
        direction_ = {0, 0};
    }
    // Both axes must fit: with a range of 380, a touch at (300, 200) is inside and one at (400,
    // 200) is not. Only LocalDynamic depends on this; outside the range it acts like Fixed.
    const bool inRange = g->position.x <= dynamicRange && g->position.y <= dynamicRange;
    Zemble::RectTransform* root = rootRect();
    if (mode == JoystickMode::Fixed || (mode == JoystickMode::LocalDynamic && !inRange)) {
        Vector2 local;
        if (!root || !Zemble::RectTransformUtility::ScreenPointToLocalPointInRectangle(root, g->position, camera(), local)) return;
        // A stick that stays in place can only be grabbed within its own rectangle.
        if (!root->rect().Contains(local)) return;
    } else {
        if (!root) return;
        auto* parent = root->parent() ? root->parent()->GetComponent<Zemble::RectTransform>() : nullptr;
        Vector2 local;
        if (!parent || !Zemble::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, g->position, camera(), local)) return;
        // The root moves under the finger, in its parent's space, and keeps its own depth.
        root->SetLocalPosition({local.x, local.y, root->localPosition().z});
    }
    // The state is stored before the events go out, so a listener that queries the stick already
    // sees it held.
    touched_ = true;
    fingerIndex_ = g->fingerIndex;
    lastUpdateTime_ = Zemble::Time::time();
    OnIsTouched.Invoke(true, fingerIndex_);
    if (!alive) return;
    OnDragBegin.Invoke(direction_.x, direction_.y);
}

void UIJoystick::FingerMove(Gesture* g) {
    if (!touched_ || g->fingerIndex != fingerIndex_ || !thumb || !thumbArea_) return;
    Vector2 local;
    if (!Zemble::RectTransformUtility::ScreenPointToLocalPointInRectangle(thumbArea_.get(), g->position, camera(), local)) return;
    float m = local.magnitude();
    // Shortens the offset but keeps its direction: with radius 80, (120, 160) has length 200 and
    // becomes (48, 64). For a radius of zero or more, the test also keeps a zero length out of the
    // division.
    if (m > radius) local = {local.x * radius / m, local.y * radius / m};
    thumb->SetLocalPosition({local.x, local.y, 0});
    direction_ = local;
    if (rotateBG && bg) {
        // Converts radians to degrees and shifts by a quarter turn, so that dragging down is the
        // unrotated pose: down gives -90 + 90 = 0, right gives 90 and up gives 180.
        float degrees = std::atan2(local.y, local.x) * 57.29578f + 90.0f;
        bg->SetLocalEulerAngles({0, 0, degrees});
    }
}

// A scene change passes false, so its listeners hear only OnIsTouched. The offset is cleared last,
// after OnDragEnd has reported it.
void UIJoystick::Release(bool raiseEnd) {
    // The listeners are the scripts': each may destroy the stick.
    Zemble::AliveCheck alive(this);
    if (raiseEnd) {
        OnDragEnd.Invoke(direction_.x, direction_.y);
        if (!alive) return;
    }
    touched_ = false;
    fingerIndex_ = -1;
    OnIsTouched.Invoke(false, -1);
    if (!alive) return;
    direction_ = {0, 0};
    Zemble::RectTransform* root = rootRect();
    if (mode == JoystickMode::Dynamic && isAutoFade) SetRootVisible(false);
    // Brings back a root that FingerDown may have moved; Fixed never moves it.
    if (root && mode != JoystickMode::Fixed) root->SetLocalPosition({homePosition_.x, homePosition_.y, root->localPosition().z});
}

void UIJoystick::FingerUp(Gesture* g) {
    if (!touched_ || g->fingerIndex != fingerIndex_) return;
    Release(true);
}

void UIJoystick::TouchCancel(Gesture*) {
    touched_ = false;
    fingerIndex_ = -1;
    direction_ = {0, 0};
    // The members are reset before this call, and nothing is touched after it if a listener
    // destroyed the stick.
    if (!Zemble::SurvivesCall(this, [&] { OnIsTouched.Invoke(false, -1); })) return;
    if (mode == JoystickMode::Dynamic && isAutoFade) SetRootVisible(true);
}

void UIJoystick::ActiveSceneChanged(Zemble::Scene, Zemble::Scene) {
    if (touched_) Release(false);
}

void UIJoystick::Update() {
    // FingerDown also stamps the time, so with an interval of 0.1 a press at 2.0 is first reported
    // in the first frame at or after 2.1.
    if (touched_ && Zemble::Time::time() - lastUpdateTime_ >= eventInterval) {
        lastUpdateTime_ = Zemble::Time::time();
        OnDragUpdate.Invoke(direction_.x, direction_.y);
    }
}

void UIJoystick::LateUpdate() {
    if (touched_ || !thumb) return;
    thumb->SetLocalPosition({0, 0, 0});
    if (rotateBG && bg) bg->SetLocalEulerAngles({0, 0, 0});
}

ZEMBLE_REGISTER_COMPONENT(UIJoystick, ZEMBLE_FIELD(radius), ZEMBLE_FIELD(visibleRoot), ZEMBLE_FIELD(thumb), ZEMBLE_FIELD(bg),
                          ZEMBLE_FIELD(mode), ZEMBLE_FIELD(eventInterval), ZEMBLE_FIELD(rotateBG), ZEMBLE_FIELD(isAutoFade),
                          ZEMBLE_FIELD(dynamicRange))
