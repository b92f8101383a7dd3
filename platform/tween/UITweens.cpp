/*
 * Builds float tweens that each drive one component of a transform. The public methods give Make
 * two lambdas, one reading the component and one writing it. Make wraps them into a
 * FloatTweenRunner and returns it without passing it to TweenDriver.
 */
#include "platform/tween/UITweens.h"

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Twine::Tweening {

namespace {

// The tween reads and writes through a Ref, so a destroyed target is simply left alone.
template <class T, class Get, class Set>
std::shared_ptr<FloatTweenRunner> Make(T* target, Get get, Set set, float end, float duration) {
    Zemble::Ref<T> ref(target);
    // A target that is gone reads as 0.
    Core::Getter<float> getter = [ref, get]() { return ref ? get(ref.get()) : 0.0f; };
    Core::Setter<float> setter = [ref, set](float v) {
        if (ref) set(ref.get(), v);
    };
    return std::make_shared<FloatTweenRunner>(getter, setter, end, duration);
}

} // namespace

std::shared_ptr<FloatTweenRunner> UITweens::Scale(Zemble::Transform* target, float end, float duration) {
    // Only x is read but all three axes are written, so a scale of (1, 2, 1) turns uniform at the
    // first write.
    return Make(
        target, [](Zemble::Transform* t) { return t->localScale().x; },
        [](Zemble::Transform* t, float v) { t->SetLocalScale({v, v, v}); }, end, duration);
}

std::shared_ptr<FloatTweenRunner> UITweens::Width(Zemble::RectTransform* target, float end, float duration) {
    // The current y is read again at each write, so a height changed while the tween runs is kept.
    return Make(
        target, [](Zemble::RectTransform* t) { return t->sizeDelta().x; },
        [](Zemble::RectTransform* t, float v) { t->SetSizeDelta({v, t->sizeDelta().y}); }, end, duration);
}

std::shared_ptr<FloatTweenRunner> UITweens::AnchoredX(Zemble::RectTransform* target, float end, float duration) {
    return Make(
        target, [](Zemble::RectTransform* t) { return t->anchoredPosition().x; },
        [](Zemble::RectTransform* t, float v) { t->SetAnchoredPosition({v, t->anchoredPosition().y}); }, end, duration);
}

} // namespace Twine::Tweening
