#pragma once
// The tween engine's callback types: plain and indexed tween callbacks, custom ease functions,
// and the getter and setter pairs through which a tween reads and writes the value it drives.
#include <cstdint>
#include <string>

#include "platform/engine/math/Color.h"
#include "platform/engine/base/NamedDelegate.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/math/RectOffset.h"

namespace Twine::Tweening {

using TweenCallback = Zemble::NamedDelegate<struct TweenCallbackTag, void()>;
using TweenCallbackInt = Zemble::NamedDelegate<struct TweenCallbackIntTag, void(int value)>;
// (time, duration, overshoot or amplitude, period) → eased position 0..1.
using EaseFunction = Zemble::NamedDelegate<struct EaseFunctionTag, float(float time, float duration, float overshootOrAmplitude, float period)>;

} // namespace Twine::Tweening

namespace Twine::Tweening::Core {

template <class T>
struct GetterTag;
template <class T>
struct SetterTag;
template <class T>
using Getter = Zemble::NamedDelegate<GetterTag<T>, T()>;
template <class T>
using Setter = Zemble::NamedDelegate<SetterTag<T>, void(T value)>;

} // namespace Twine::Tweening::Core
