/*
 * Turns each frame's touches, or mouse button 0 when there are none, into gesture records and
 * hands them to listeners. Update routes a touch by its phase to Began, Held or Ended, which keep
 * one entry per finger in fingers_ and call Raise to build and send the record. TrackPinch works
 * from the positions stored there, so it has to run after the frame's touches are handled. An
 * entry lives until Ended erases it.
 */
#include "platform/gestures/TouchDriver.h"

#include <array>
#include <iterator>
#include <vector>

#include "platform/engine/core/Time.h"
#include "platform/engine/input/Input.h"

namespace Fingertip::Touch {

TouchDriver::GestureEvent& TouchDriver::On(Kind kind) {
    // The array is allocated once and never freed, so the lists stay usable while other statics
    // are destroyed at exit.
    static auto& lists = *new std::array<GestureEvent, static_cast<size_t>(Kind::Count)>;
    return lists[static_cast<size_t>(kind)];
}

void TouchDriver::ClearAll() {
    for (int k = 0; k < static_cast<int>(Kind::Count); ++k) On(static_cast<Kind>(k)).Clear();
}

void TouchDriver::Raise(Kind kind, int finger, const FingerState& state, Zemble::Vector2 position) {
    // The record lives on the stack, so the pointer is good only during Invoke. A finger that came
    // down at x = 10, was last at 30 and is now at 35 gives a deltaPosition of 5 and a swipeVector
    // of 25 in x.
    Gesture g;
    g.fingerIndex = finger;
    g.touchCount = static_cast<int>(fingers_.size());
    g.startPosition = state.start;
    g.position = position;
    g.deltaPosition = position - state.last;
    g.actionTime = Zemble::Time::time() - state.startTime;
    g.deltaTime = Zemble::Time::deltaTime();
    g.swipeVector = position - state.start;
    g.swipeLength = g.swipeVector.magnitude();
    On(kind).Invoke(&g);
}

void TouchDriver::Began(int finger, Zemble::Vector2 position) {
    FingerState& s = fingers_[finger];
    s = FingerState{position, position, Zemble::Time::time(), false};
    Raise(Kind::TouchStart, finger, s, position);
}

void TouchDriver::Held(int finger, Zemble::Vector2 position) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return Began(finger, position);
    FingerState& s = it->second;
    // The comparison is strict: with swipeStartPixels at 10, a finger 10 pixels away is not yet
    // swiping, and one 11 pixels away is. The frame that crosses the limit raises SwipeStart in
    // place of Swipe.
    if (!s.swiping && (position - s.start).magnitude() > swipeStartPixels) {
        s.swiping = true;
        Raise(Kind::SwipeStart, finger, s, position);
    } else if (s.swiping) {
        Raise(Kind::Swipe, finger, s, position);
    }
    Raise(Kind::TouchDown, finger, s, position);
    // Stored after the events, because Raise needs the previous position for deltaPosition.
    s.last = position;
}

void TouchDriver::Ended(int finger, Zemble::Vector2 position, bool cancelled) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    FingerState s = it->second;
    if (cancelled) {
        Raise(Kind::TouchCancel, finger, s, position);
    } else {
        Raise(Kind::TouchUp, finger, s, position);
        if (s.swiping)
            Raise(Kind::SwipeEnd, finger, s, position);
        else if (Zemble::Time::time() - s.startTime <= longTapTime)
            Raise(Kind::SimpleTap, finger, s, position);
    }
    // Erased after the events, so their touchCount still includes the lifted finger.
    fingers_.erase(finger);
}

void TouchDriver::Update() {
    using Zemble::Input;
    using Zemble::TouchPhase;
    if (Input::touchCount() > 0) {
        // Copy first: a handler may change what the engine holds.
        std::vector<Zemble::Touch> touches = Input::touches();
        for (const Zemble::Touch& t : touches) {
            switch (t.phase) {
                case TouchPhase::Began: Began(t.fingerId, t.position); break;
                case TouchPhase::Moved:
                case TouchPhase::Stationary: Held(t.fingerId, t.position); break;
                case TouchPhase::Ended: Ended(t.fingerId, t.position, false); break;
                case TouchPhase::Canceled: Ended(t.fingerId, t.position, true); break;
            }
        }
        TrackPinch();
        return;
    }
    Zemble::Vector3 m = Input::mousePosition();
    Zemble::Vector2 p{m.x, m.y};
    if (Input::GetMouseButtonDown(0)) Began(0, p);
    else if (Input::GetMouseButton(0)) Held(0, p);
    if (Input::GetMouseButtonUp(0)) Ended(0, p, false);
}

void TouchDriver::TrackPinch() {
    if (fingers_.size() != 2) {
        pinchDistance_ = -1;
        return;
    }
    auto first = fingers_.begin();
    auto second = std::next(first);
    float distance = (first->second.last - second->second.last).magnitude();
    // A negative pinchDistance_ means there is no earlier distance, so the first frame with two
    // fingers only stores one. If that is 200 and the next is 230, deltaPinch is 30.
    if (pinchDistance_ >= 0 && distance != pinchDistance_) {
        Gesture g;
        g.fingerIndex = first->first;
        g.touchCount = 2;
        g.startPosition = first->second.start;
        g.position = first->second.last;
        g.deltaTime = Zemble::Time::deltaTime();
        g.deltaPinch = distance - pinchDistance_;
        On(Kind::Pinch).Invoke(&g);
    }
    pinchDistance_ = distance;
}

void TouchDriver::OnDisable() {
    // Fingers held while the driver stops are cancelled, so no listener waits for a lift.
    auto held = fingers_;
    // Ended erases from fingers_, hence the loop over a copy.
    for (auto& [finger, s] : held) Ended(finger, s.last, true);
}

} // namespace Fingertip::Touch

ZEMBLE_REGISTER_COMPONENT(Fingertip::Touch::TouchDriver, ZEMBLE_FIELD(longTapTime), ZEMBLE_FIELD(swipeTolerance),
                          ZEMBLE_FIELD(swipeStartPixels))
