#pragma once
// The field-of-view tween both camera rigs play: it holds the rig by handle and writes through
// the rig's camera sync, so a rig destroyed mid-tween is left alone.
#include <memory>

#include "platform/engine/core/Ref.h"
#include "platform/tween/TweenDriver.h"

template <class Rig>
std::shared_ptr<Twine::Tweening::FloatTweenRunner> PlayFieldOfViewTween(Rig* rig, float endValue, float duration) {
    Zemble::Ref<Rig> self(rig);
    auto tween = std::make_shared<Twine::Tweening::FloatTweenRunner>(
        Twine::Tweening::Core::Getter<float>([self] { return self ? self->fieldOfView : 0.0f; }),
        Twine::Tweening::Core::Setter<float>([self](float v) {
            if (!self) return;
            self->fieldOfView = v;
            self->SyncFieldOfView();
        }),
        endValue, duration);
    return Twine::Tweening::TweenDriver::Play(std::move(tween));
}
