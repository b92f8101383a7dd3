#pragma once
// A tween: drives one value from its start to an end value over a duration, through a getter
// and a setter, advanced by the caller.
#include <algorithm>
#include <cstddef>

#include "platform/tween/TweenCallbacks.h"

namespace Twine::Tweening {

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };
enum class Ease { Unset = 0, Linear = 1, InOutQuad = 7 };

// The eased position (0..1) at progress t (0..1).
float Evaluate(Ease ease, float t);

class Tween {
public:
    // Every live tween is known, whoever advances it, so that all of them can be killed at
    // once (a restart). Main thread only.
    Tween();
    Tween(const Tween& other);
    Tween& operator=(const Tween&) = default;
    virtual ~Tween();
    // Kills every live tween without completing it; the number killed.
    static size_t KillAll();
    float duration = 1;
    float elapsed = 0;
    Ease ease = Ease::Linear;
    // Advanced by the unscaled frame time (unaffected by the time scale) when set.
    bool isIndependentUpdate = false;
    TweenCallback onComplete;
    // After every value change.
    TweenCallback onUpdate;
    bool IsComplete() const { return elapsed >= duration; }
    // Stops for good where it is: no further changes, no completion callback.
    void Kill() { killed_ = true; }
    bool IsActive() const { return !killed_ && !IsComplete(); }

protected:
    bool killed_ = false;
};

class TweenRunner : public Tween {};

// A float tween over a getter and a setter.
class FloatTweenRunner : public TweenRunner {
public:
    FloatTweenRunner(Core::Getter<float> getter, Core::Setter<float> setter, float endValue, float duration);
    // Advances by dt seconds; the setter gets the new value, onComplete runs once at the end.
    void Advance(float dt);
    // Advances by this frame's time (scaled, or unscaled with isIndependentUpdate).
    void Tick();

private:
    Core::Getter<float> getter_;
    Core::Setter<float> setter_;
    float start_ = 0;
    float end_ = 0;
    bool started_ = false;
    bool completed_ = false;
};

} // namespace Twine::Tweening
