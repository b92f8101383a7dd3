/*
 * Stores keys in time order and evaluates the curve between them. Evaluate first maps the time
 * into the key range by the wrap modes, then finds the two keys around it by binary search and
 * hands them to EvaluateSegment, which uses a Hermite polynomial or, if a facing side is weighted,
 * a Bezier solved by bisection. The search relies on sorted keys, so SetKeys sorts and the
 * single-key edits insert at the sorted position.
 */
#include "platform/engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/engine/base/Errors.h"

namespace Zemble {

namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Keys passed to SetKeys may share a time; the slope between two such keys counts as flat instead
// of dividing by zero.
float SafeSlope(float dy, float dx) { return dx != 0.0f ? dy / dx : 0.0f; }

// x(u) of the Bezier from (0, 0) through (w1, .) and (1 - w2, .) to (1, .): monotonic for weights in [0, 1].
double BezierX(double u, double w1, double w2) {
    double v = 1.0 - u;
    // The end points add 0 and u * u * u. With w1 = 1, w2 = 0 and u = 0.5 the sum is 0.375 + 0.375
    // + 0.125 = 0.875.
    return 3.0 * w1 * u * v * v + 3.0 * (1.0 - w2) * u * u * v + u * u * u;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // From (0, 0) to (2, 10) the slope is 5. Giving it to both sides of the segment makes the
    // cubic a straight line.
    float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, tangent), Keyframe(timeEnd, valueEnd, tangent, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // Stable, so keys with equal times keep the order they were given in. Unlike AddKey, this does
    // not drop them; the curve jumps at that time.
    std::stable_sort(keys.begin(), keys.end(), ByTime);
    keys_ = std::move(keys);
}

void AnimationCurve::CheckIndex(int index) const {
    if (index < 0 || index >= length())
    {
        char buf[96];
        std::snprintf(buf, sizeof buf, "Index %d is out of range of the curve's %d keys.", index, length());
        throw IndexOutOfRangeException(buf);
    }
}

const Keyframe& AnimationCurve::operator[](int index) const {
    CheckIndex(index);
    return keys_[static_cast<std::size_t>(index)];
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Finds the first key that is not earlier, which is either the duplicate or the place to
    // insert. Adding time 2 to keys at 0, 1 and 3 gives index 2.
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
    if (at != keys_.end() && at->time == key.time) return -1;
    at = keys_.insert(at, key);
    return static_cast<int>(at - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    int index = AddKey(Keyframe(time, value));
    // Only the new key is smoothed; its neighbours keep their tangents. A lone key has no slope to
    // take.
    if (index >= 0 && length() > 1) SmoothTangents(index, 0.0f);
    return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    CheckIndex(index);
    // Copied before the erase, because key may refer to an element of keys_ that the erase would
    // shift or remove.
    Keyframe moved = key;
    float oldTime = keys_[static_cast<std::size_t>(index)].time;
    // Erased before the search, so the key cannot clash with its own old time. With keys at 0, 1
    // and 2, moving key 0 to 1.5 returns index 1, while moving it to 2 leaves it at time 0.
    keys_.erase(keys_.begin() + index);
    bool taken = std::any_of(keys_.begin(), keys_.end(), [&](const Keyframe& k) { return k.time == moved.time; });
    if (taken) moved.time = oldTime;
    return AddKey(moved);
}

void AnimationCurve::RemoveKey(int index) {
    CheckIndex(index);
    keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    CheckIndex(index);
    if (length() < 2) return;
    Keyframe& key = keys_[static_cast<std::size_t>(index)];
    float slope;
    if (index == 0) {
        const Keyframe& next = keys_[1];
        slope = SafeSlope(next.value - key.value, next.time - key.time);
    } else if (index == length() - 1) {
        const Keyframe& prev = keys_[static_cast<std::size_t>(index - 1)];
        slope = SafeSlope(key.value - prev.value, key.time - prev.time);
    } else {
        const Keyframe& prev = keys_[static_cast<std::size_t>(index - 1)];
        const Keyframe& next = keys_[static_cast<std::size_t>(index + 1)];
        float m1 = SafeSlope(key.value - prev.value, key.time - prev.time);
        float m2 = SafeSlope(next.value - key.value, next.time - key.time);
        // With slopes 2 before and 4 after, weight 0 gives 3 and weight 0.5 gives 1.5 + 1 = 2.5.
        slope = (1.0f + weight) * 0.5f * m1 + (1.0f - weight) * 0.5f * m2;
    }
    key.inTangent = slope;
    key.outTangent = slope;
}

// Needs at least one key. Times inside the range, both ends included, pass unchanged, so a looping
// curve still shows its last key's value exactly at the end.
float AnimationCurve::WrapTime(float time) const {
    float begin = keys_.front().time, end = keys_.back().time;
    float range = end - begin;
    auto wrap = [&](WrapMode mode, float clampTo) {
        // When all keys share one time there is no period to repeat, so every mode clamps.
        if (range <= 0.0f) return clampTo;
        switch (mode) {
        // With keys from 1 to 3, time 3.5 is 2.5 past the start: Loop gives 1 + 0.5 = 1.5,
        // PingPong 1 + 1.5 = 2.5.
        case WrapMode::Loop: return begin + Mathf::Repeat(time - begin, range);
        case WrapMode::PingPong: return begin + Mathf::PingPong(time - begin, range);
        default: return clampTo;
        }
    };
    if (time < begin) return wrap(preWrapMode, begin);
    if (time > end) return wrap(postWrapMode, end);
    return time;
}

float AnimationCurve::EvaluateSegment(float time, const Keyframe& lhs, const Keyframe& rhs) {
    float dx = rhs.time - lhs.time;
    if (dx <= 0.0f) return lhs.value;
    // An infinite tangent makes the segment a step that holds the left value.
    if (!std::isfinite(lhs.outTangent) || !std::isfinite(rhs.inTangent)) return lhs.value;
    float t = (time - lhs.time) / dx;
    // Tangents are value per unit of time, but t runs from 0 to 1 over the segment, so they are
    // scaled by its length.
    float m1 = lhs.outTangent * dx;
    float m2 = rhs.inTangent * dx;

    if (!lhs.outWeighted() && !rhs.inWeighted()) {
        // The Hermite weights: a and d blend the two values, b and c the tangents. At t = 0.25
        // with flat tangents d is 0.15625, so going from 0 to 10 gives 1.5625.
        float t2 = t * t, t3 = t2 * t;
        float a = 2.0f * t3 - 3.0f * t2 + 1.0f;
        float b = t3 - 2.0f * t2 + t;
        float c = t3 - t2;
        float d = -2.0f * t3 + 3.0f * t2;
        return a * lhs.value + b * m1 + c * m2 + d * rhs.value;
    }

    // Weighted: a cubic Bezier whose inner control points sit at the weights' fractions of the
    // segment along time, on the tangent lines. Find the curve parameter for t, then the value.
    double w1 = lhs.outWeighted() ? Mathf::Clamp01(lhs.outWeight) : Keyframe::kDefaultWeight;
    // One weighted side is enough to get here; the other then uses the default weight. Clamping
    // keeps BezierX monotonic, which the bisection needs.
    double w2 = rhs.inWeighted() ? Mathf::Clamp01(rhs.inWeight) : Keyframe::kDefaultWeight;
    double lo = 0.0, hi = 1.0, u = t;
    // Halves the interval that holds the answer: too small an x raises lo, otherwise hi comes
    // down. Sixty halvings use up the precision of a double at a fixed cost.
    for (int i = 0; i < 60; ++i) {
        u = 0.5 * (lo + hi);
        if (BezierX(u, w1, w2) < t) lo = u; else hi = u;
    }
    double p0 = lhs.value, p3 = rhs.value;
    // m1 is the rise over the whole segment, so w1 * m1 is the rise up to the control point. Value
    // 0, tangent 2, length 3 and weight 0.5 put p1 at 3.
    double p1 = p0 + w1 * m1, p2 = p3 - w2 * m2;
    double v = 1.0 - u;
    return static_cast<float>(v * v * v * p0 + 3.0 * v * v * u * p1 + 3.0 * v * u * u * p2 + u * u * u * p3);
}

float AnimationCurve::Evaluate(float time) const {
    // Must come before WrapTime, which reads the first and last key.
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    if (std::isnan(time)) return keys_.front().value;
    time = WrapTime(time);
    // Wrapping over an infinite range gives NaN; keys with NaN times order nothing.
    if (std::isnan(time)) return keys_.front().value;
    // Also takes the clamped times. Past these two tests time lies strictly between the end keys,
    // so the search below has a key on both sides.
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key after time: the segment is [at - 1, at].
    auto at = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    if (at == keys_.begin() || at == keys_.end()) return keys_.front().value;
    return EvaluateSegment(time, *(at - 1), *at);
}

} // namespace Zemble
