/*
 * Keeps colour keys and alpha keys as two separate lists and evaluates them at a given time. The
 * setters limit each list's length and sort it by time, an order Sample depends on for its end
 * checks and its search. Evaluate samples both lists with the same mode and takes alpha from the
 * alpha keys, ignoring the alpha of a key's colour.
 */
#include "platform/engine/math/Gradient.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Errors.h"

namespace Zemble {

namespace {

constexpr const char* kTooManyKeys = "Max 8 color keys and 8 alpha keys are allowed in a gradient.";

// Value of a list of (time, value) keys at t: held before the first and after the last key.
template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get, Value none) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return get(keys.front());
    // Past this check t lies strictly between the first and last times, so the search below stops
    // at a valid key.
    if (t >= keys.back().time) return get(keys.back());
    std::size_t next = 1;
    while (next < keys.size() && keys[next].time < t) ++next;
    const Key& a = keys[next - 1];
    const Key& b = keys[next];
    // A fixed key covers the stretch that ends at its time: with keys at 0.2 and 0.6, t = 0.3
    // gives the value at 0.6. Blending would use f = 0.25.
    if (mode == GradientMode::Fixed) return get(b);
    float span = b.time - a.time;
    float f = span > 0.0f ? (t - a.time) / span : 1.0f;
    return get(a) + (get(b) - get(a)) * f;
}

} // namespace

Gradient::Gradient()
    : colorKeys_{GradientColorKey(Color::white, 0.0f), GradientColorKey(Color::white, 1.0f)},
      alphaKeys_{GradientAlphaKey(1.0f, 0.0f), GradientAlphaKey(1.0f, 1.0f)} {}

void Gradient::SetColorKeys(std::vector<GradientColorKey> keys) {
    if (keys.size() > kMaxKeys) throw ArgumentException(kTooManyKeys);
    // A stable sort keeps keys with equal times in the caller's order, which decides the value on
    // each side of a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    colorKeys_ = std::move(keys);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> keys) {
    if (keys.size() > kMaxKeys) throw ArgumentException(kTooManyKeys);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    alphaKeys_ = std::move(keys);
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    // Checks both lists before storing either, so exceeding the limit leaves the gradient
    // unchanged.
    if (colorKeys.size() > kMaxKeys || alphaKeys.size() > kMaxKeys) throw ArgumentException(kTooManyKeys);
    SetColorKeys(std::move(colorKeys));
    SetAlphaKeys(std::move(alphaKeys));
}

Color Gradient::Evaluate(float time) const {
    // NaN would fail both end checks in Sample and index a second key even in a one-key list, so
    // it counts as 0.
    float t = std::isnan(time) ? 0.0f : Mathf::Clamp01(time);
    Color rgb = Sample(colorKeys_, t, mode, [](const GradientColorKey& k) { return k.color; }, Color::white);
    float alpha = Sample(alphaKeys_, t, mode, [](const GradientAlphaKey& k) { return k.alpha; }, 1.0f);
    return {rgb.r, rgb.g, rgb.b, alpha};
}

} // namespace Zemble
