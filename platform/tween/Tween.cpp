/*
 * Advances float tweens and keeps a process-wide list of live ones. Constructors add to the list
 * and the destructor removes, so KillAll reaches tweens whoever owns them.
 */
#include "platform/tween/Tween.h"

#include "platform/engine/core/Time.h"

#include <vector>

namespace Twine::Tweening {

namespace {
std::vector<Tween*>& Live() {
    static auto* live = new std::vector<Tween*>;  // lives for the process, past static teardown
    return *live;
}
} // namespace

Tween::Tween() { Live().push_back(this); }

// Written out because a copy must enter the list under its own address.
Tween::Tween(const Tween& other)
    : duration(other.duration), elapsed(other.elapsed), ease(other.ease), isIndependentUpdate(other.isIndependentUpdate),
      onComplete(other.onComplete), onUpdate(other.onUpdate), killed_(other.killed_) {
    Live().push_back(this);
}

Tween::~Tween() { std::erase(Live(), this); }

size_t Tween::KillAll() {
    size_t killed = 0;
    for (Tween* tween : Live()) {
        if (!tween->IsActive()) continue;
        tween->Kill();
        ++killed;
    }
    return killed;
}

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Two parabolas meeting at 0.5: t 0.25 gives 0.125, t 0.75 gives 0.875.
    if (ease == Ease::InOutQuad) return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    return t;
}

FloatTweenRunner::FloatTweenRunner(Core::Getter<float> getter, Core::Setter<float> setter, float endValue, float length)
    : getter_(std::move(getter)), setter_(std::move(setter)), end_(endValue) {
    duration = length;
}

void FloatTweenRunner::Advance(float dt) {
    if (completed_ || killed_) return;
    if (!started_) {
        started_ = true;
        // The start value is read on the first advance, not at construction, so changes made in
        // between count.
        start_ = getter_ ? getter_() : 0.0f;
    }
    elapsed = std::min(duration, elapsed + dt);
    // A zero duration jumps straight to the end value.
    float t = duration > 0 ? elapsed / duration : 1.0f;
    // Each called from a copy: the scripts may replace or clear them, or kill the tween, while
    // they run.
    if (setter_) {
        auto setter = setter_;
        setter(start_ + (end_ - start_) * Evaluate(ease, t));
    }
    if (onUpdate && !killed_) {
        auto update = onUpdate;
        update();
    }
    if (killed_) return;
    if (IsComplete()) {
        // Set before the callback, so advancing again from inside it can't complete twice.
        completed_ = true;
        if (onComplete) {
            auto complete = onComplete;
            complete();
        }
    }
}

void FloatTweenRunner::Tick() { Advance(isIndependentUpdate ? Zemble::Time::unscaledDeltaTime() : Zemble::Time::deltaTime()); }

} // namespace Twine::Tweening
