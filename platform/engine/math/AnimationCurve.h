#pragma once
// A float curve over time made of keys joined by cubic segments (Hermite from the tangents, or
// Bezier where a side is weighted), with wrap modes before the first and after the last key.
#include <initializer_list>
#include <vector>

#include "platform/engine/math/Keyframe.h"
#include "platform/engine/math/WrapMode.h"

namespace Zemble {

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    // A straight line between two points, and an ease-in-out (flat tangents) between them.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 without keys, the key's value with one key.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    // Replaces the keys (sorted by time).
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    // Raises IndexOutOfRangeException for an index outside the keys.
    const Keyframe& operator[](int index) const;

    // Inserts a key and returns its index, or -1 (and changes nothing) when a key already has that time.
    int AddKey(const Keyframe& key);
    // As above, with smooth tangents from the neighbouring keys.
    int AddKey(float time, float value);
    // Replaces key index by key and returns its new index. If another key already has key's time,
    // the moved key keeps the old key's time instead.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void ClearKeys() { keys_.clear(); }
    // Sets both tangents of a key from the slopes to its neighbours: weight 0 averages them, 1 takes
    // the incoming slope, -1 the outgoing one. End keys take the slope of their one segment.
    void SmoothTangents(int index, float weight);

    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

    friend bool operator==(const AnimationCurve& a, const AnimationCurve& b) {
        return a.keys_ == b.keys_ && a.preWrapMode == b.preWrapMode && a.postWrapMode == b.postWrapMode;
    }

private:
    void CheckIndex(int index) const;
    float WrapTime(float time) const;
    static float EvaluateSegment(float time, const Keyframe& lhs, const Keyframe& rhs);

    std::vector<Keyframe> keys_;
};

} // namespace Zemble
