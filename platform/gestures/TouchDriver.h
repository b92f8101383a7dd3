#pragma once
// TouchDriver: the package's input component; it turns touches into gestures and raises one
// handler list per gesture kind. Every handler takes the gesture record, except the ready one.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/base/Event.h"
#include "platform/engine/base/NamedDelegate.h"
#include "platform/gestures/Gesture.h"

namespace Fingertip::Touch {

class TouchDriver : public Zemble::Behaviour {
    ZEMBLE_COMPONENT(TouchDriver, Zemble::Behaviour)
public:
    enum class SwipeDirection { None = 0, Left, Right, Up, Down, UpLeft, UpRight, DownLeft, DownRight, Other, All };

    template <int N>
    struct HandlerTag;
    // The handler of gesture kind N (0 touch cancel .. 38 UI element touch up; 36 is "ready").
    template <int N>
    using GestureHandler = Zemble::NamedDelegate<HandlerTag<N>, void(Gesture* gesture)>;
    using TouchStartHandler = GestureHandler<2>;
    using SimpleTapHandler = GestureHandler<5>;
    using ReadyHandler = Zemble::NamedDelegate<HandlerTag<36>, void()>;

    float longTapTime = 1.0f;
    float swipeTolerance = 0.85f;
};

} // namespace Fingertip::Touch
