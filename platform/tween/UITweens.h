#pragma once
// Tweens of UI and transform values: uniform scale, rectangle width and anchored x. Each returns
// a running tween that its owner advances (Tick) every frame and may kill.
#include <memory>

#include "platform/tween/Tween.h"

namespace Zemble {
class RectTransform;
class Transform;
}

namespace Twine::Tweening {

class UITweens {
public:
    // All three local scale axes to `end` (started from the current x).
    static std::shared_ptr<FloatTweenRunner> Scale(Zemble::Transform* target, float end, float duration);
    // The rectangle's width (its size delta x) to `end`; the height stays.
    static std::shared_ptr<FloatTweenRunner> Width(Zemble::RectTransform* target, float end, float duration);
    static std::shared_ptr<FloatTweenRunner> AnchoredX(Zemble::RectTransform* target, float end, float duration);
};

} // namespace Twine::Tweening
