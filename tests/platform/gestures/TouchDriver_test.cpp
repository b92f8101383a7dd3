// The gesture driver over the engine's touches and mouse: the gestures of each finger in order.
#include "platform/gestures/TouchDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Input.h"

using namespace Zemble;
using Fingertip::Touch::Gesture;
using Fingertip::Touch::TouchDriver;

namespace {

// Feeds input through the engine and records every gesture callback as text, so a test compares
// one list that shows kind, finger and order together.
class TouchDriverTest : public ::testing::Test {
protected:
    FrameStepper frames;
    std::vector<std::string> seen;
    std::vector<TouchDriver::GestureEvent::Handler> handlers;

    void SetUp() override {
        GameObject::Create("Touch")->AddComponent<TouchDriver>();
        // Pinch is not in this table, so its test subscribes by itself and pinches never appear in
        // the recorded list.
        const std::pair<TouchDriver::Kind, const char*> kinds[] = {
            {TouchDriver::Kind::TouchStart, "start"}, {TouchDriver::Kind::TouchUp, "up"},       {TouchDriver::Kind::TouchCancel, "cancel"},
            {TouchDriver::Kind::SimpleTap, "tap"},    {TouchDriver::Kind::SwipeStart, "swipe+"}, {TouchDriver::Kind::Swipe, "swipe"},
            {TouchDriver::Kind::SwipeEnd, "swipe-"}};
        for (auto [kind, name] : kinds) {
            // A copy is needed because a structured binding can't be captured by a lambda before
            // C++20.
            std::string label = name;
            // The finger number is appended directly, so "swipe-1" is the label "swipe-" for
            // finger 1 and not a negative number.
            handlers.push_back([this, label](Gesture* g) { seen.push_back(label + std::to_string(g->fingerIndex)); });
            TouchDriver::On(kind).Add(handlers.back());
        }
    }
    // The event lists are static and the handlers capture this fixture, so without clearing them a
    // later test would call into a destroyed object.
    void TearDown() override { TouchDriver::ClearAll(); }
    // Each call is one touch sample and one frame. Fingers that must change in the same frame have
    // to be queued by hand before a single step.
    void Touch(int finger, Vector2 at, TouchPhase phase, double delta = FrameStepper::kDefaultDelta) {
        Input::QueueTouch({finger, at, phase});
        frames.Step(1, delta);
    }
};

TEST_F(TouchDriverTest, AQuickLiftIsATapAndALongOneIsNot) {
    Touch(0, {10, 10}, TouchPhase::Began);
    // The finger lifts 2 units from where it began and still taps, so small movement is tolerated.
    Touch(0, {12, 10}, TouchPhase::Ended);
    Touch(0, {10, 10}, TouchPhase::Began);
    for (int i = 0; i < 40; ++i) Touch(0, {10, 10}, TouchPhase::Stationary);  // held past longTapTime
    Touch(0, {10, 10}, TouchPhase::Ended);
    EXPECT_EQ(seen, (std::vector<std::string>{"start0", "up0", "tap0", "start0", "up0"}));
}

TEST_F(TouchDriverTest, MovingBeyondTheToleranceSwipesInsteadOfTapping) {
    Touch(1, {10, 10}, TouchPhase::Began);
    // Moving 5 units reports nothing. The next sample, 30 units from the start, opens the swipe,
    // and the one after it reports a plain swipe.
    Touch(1, {15, 10}, TouchPhase::Moved);
    Touch(1, {40, 10}, TouchPhase::Moved);
    Touch(1, {60, 10}, TouchPhase::Moved);
    Touch(1, {60, 10}, TouchPhase::Ended);
    EXPECT_EQ(seen, (std::vector<std::string>{"start1", "swipe+1", "swipe1", "up1", "swipe-1"}));
}

TEST_F(TouchDriverTest, ACancelledTouchEndsWithoutLiftAndTheMouseIsFingerZero) {
    Touch(2, {10, 10}, TouchPhase::Began);
    Touch(2, {10, 10}, TouchPhase::Canceled);
    Input::QueueMouseMove({30, 30});
    Input::QueueMouseButton(0, true);
    // Press and release are stepped in separate frames, so the driver sees the button held before
    // it goes up.
    frames.Step();
    Input::QueueMouseButton(0, false);
    frames.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"start2", "cancel2", "start0", "up0", "tap0"}));
}

} // namespace

TEST_F(TouchDriverTest, TwoFingersMovingApartPinchByTheChangeOfTheirDistance) {
    std::vector<float> pinches;
    // Captures a local by reference, so no frame may be stepped after the test body ends; TearDown
    // removes the handler.
    TouchDriver::GestureEvent::Handler onPinch = [&](Gesture* g) { pinches.push_back(g->deltaPinch); };
    TouchDriver::OnPinch().Add(onPinch);
    Input::QueueTouch({0, {100, 100}, TouchPhase::Began});
    Input::QueueTouch({1, {200, 100}, TouchPhase::Began});
    frames.Step();
    Input::QueueTouch({0, {90, 100}, TouchPhase::Moved});
    Input::QueueTouch({1, {210, 100}, TouchPhase::Moved});
    frames.Step();
    Input::QueueTouch({0, {90, 100}, TouchPhase::Stationary});
    Input::QueueTouch({1, {210, 100}, TouchPhase::Stationary});
    frames.Step();
    Input::QueueTouch({0, {95, 100}, TouchPhase::Moved});
    Input::QueueTouch({1, {205, 100}, TouchPhase::Moved});
    frames.Step();
    Input::QueueTouch({0, {95, 100}, TouchPhase::Ended});
    Input::QueueTouch({1, {205, 100}, TouchPhase::Moved});
    frames.Step();
    // The distance goes 100, 120, 120, 110, which gives +20, nothing for the still frame, and -10.
    // The last frame, in which one finger lifts, adds no pinch.
    EXPECT_EQ(pinches, (std::vector<float>{20, -10}));
}
