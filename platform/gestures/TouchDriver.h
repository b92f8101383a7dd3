#pragma once
// TouchDriver: the package's input component; it turns touches into gestures and raises one
// handler list per gesture kind. Every handler takes the gesture record, except the ready one.
//
// Each frame the driver reads the engine's touches (the mouse as finger 0 when there are no
// touches) and raises, per finger: touch start, touch down (each later frame while held), touch
// up and cancel; a swipe starts once the finger has moved more than `swipeStartPixels` from
// where it came down (swipe start, then swipe each frame, swipe end on lift); a lift within
// `longTapTime` without a swipe is a simple tap. With two fingers held, a change of their
// distance is a pinch. The gesture events are process-wide, so
// listeners need not find the driver; one driver in the scene feeds them.
#include <map>

#include "platform/engine/base/Event.h"
#include "platform/engine/base/NamedDelegate.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/gestures/Gesture.h"

namespace Fingertip::Touch {

class TouchDriver : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(TouchDriver, Zemble::ScriptBehaviour)
public:
    enum class SwipeDirection { None = 0, Left, Right, Up, Down, UpLeft, UpRight, DownLeft, DownRight, Other, All };
    enum class Kind { TouchCancel = 0, TouchStart, TouchDown, TouchUp, SimpleTap, SwipeStart, Swipe, SwipeEnd, Pinch, Count };

    template <int N>
    struct HandlerTag;
    // The handler of gesture kind N (0 touch cancel .. 38 UI element touch up; 36 is "ready").
    template <int N>
    using GestureHandler = Zemble::NamedDelegate<HandlerTag<N>, void(Gesture* gesture)>;
    using TouchStartHandler = GestureHandler<2>;
    using SimpleTapHandler = GestureHandler<5>;
    using ReadyHandler = Zemble::NamedDelegate<HandlerTag<36>, void()>;
    using GestureEvent = Zemble::Event<Gesture*>;

    // The process-wide list of one gesture kind; listeners remove themselves when they go.
    static GestureEvent& On(Kind kind);
    static GestureEvent& OnTouchStart() { return On(Kind::TouchStart); }
    static GestureEvent& OnTouchDown() { return On(Kind::TouchDown); }
    static GestureEvent& OnTouchUp() { return On(Kind::TouchUp); }
    static GestureEvent& OnCancel() { return On(Kind::TouchCancel); }
    static GestureEvent& OnSimpleTap() { return On(Kind::SimpleTap); }
    static GestureEvent& OnSwipeStart() { return On(Kind::SwipeStart); }
    static GestureEvent& OnSwipe() { return On(Kind::Swipe); }
    static GestureEvent& OnSwipeEnd() { return On(Kind::SwipeEnd); }
    // Two fingers held whose distance changed this frame; deltaPinch is the change in pixels.
    static GestureEvent& OnPinch() { return On(Kind::Pinch); }
    // Empties every list.
    static void ClearAll();

    float longTapTime = 1.0f;
    float swipeTolerance = 0.85f;
    // Pixels a finger must move from its start before it swipes.
    float swipeStartPixels = 10.0f;

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct FingerState {
        Zemble::Vector2 start;
        Zemble::Vector2 last;
        float startTime = 0;
        bool swiping = false;
    };
    void Began(int finger, Zemble::Vector2 position);
    void Held(int finger, Zemble::Vector2 position);
    void Ended(int finger, Zemble::Vector2 position, bool cancelled);
    void Raise(Kind kind, int finger, const FingerState& state, Zemble::Vector2 position);

    void TrackPinch();

    std::map<int, FingerState> fingers_;
    float pinchDistance_ = -1;
};

} // namespace Fingertip::Touch
