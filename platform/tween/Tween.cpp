#include "platform/tween/Tween.h"

namespace Twine::Tweening {

FloatTweenRunner::FloatTweenRunner(Core::Getter<float> getter, Core::Setter<float> setter, float endValue, float length)
    : getter_(std::move(getter)), setter_(std::move(setter)), end_(endValue) {
    duration = length;
}

void FloatTweenRunner::Advance(float dt) {
    if (completed_) return;
    if (!started_) {
        started_ = true;
        start_ = getter_ ? getter_() : 0.0f;
    }
    elapsed = std::min(duration, elapsed + dt);
    float t = duration > 0 ? elapsed / duration : 1.0f;
    if (setter_) setter_(start_ + (end_ - start_) * t);
    if (IsComplete()) {
        completed_ = true;
        if (onComplete) onComplete();
    }
}

} // namespace Twine::Tweening
