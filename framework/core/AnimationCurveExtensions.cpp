/*
 * Converts an animation curve to comma-separated text and back. Both directions share one layout,
 * three header fields and then five per key, so a change to one must be matched in the other.
 * Parsing is strict: a malformed field or a wrong field count rejects the whole text.
 */
#include "framework/core/AnimationCurveExtensions.h"

#include <vector>

#include "framework/core/NumberText.h"
#include "platform/engine/base/NumberFormatter.h"

namespace Takrel {

// Wrap and tangent modes are written as integers, so renumbering the wrap mode enum would change
// the meaning of stored text. A curve with one key gives 3 + 5 = 8 fields.
std::string AnimationCurveExtensions::ToData(const Zemble::AnimationCurve& curve) {
    std::string data = std::to_string(static_cast<int>(curve.preWrapMode));
    data += ',';
    data += std::to_string(static_cast<int>(curve.postWrapMode));
    data += ',';
    data += std::to_string(curve.length());
    for (const Zemble::Keyframe& key : curve.keys()) {
        for (float value : {key.time, key.value, key.inTangent, key.outTangent}) {
            data += ',';
            data += Zemble::NumberFormatter::FormatFloat(value, "");
        }
        data += ',';
        data += std::to_string(key.tangentMode);
    }
    return data;
}

std::optional<Zemble::AnimationCurve> AnimationCurveExtensions::TryParseFromData(std::string_view data) {
    auto fields = NumberText::Split(data, ',');
    if (fields.size() < 3) return std::nullopt;
    std::int32_t preWrap = 0, postWrap = 0, count = 0;
    if (!NumberText::TryParseInt(fields[0], preWrap) || !NumberText::TryParseInt(fields[1], postWrap) ||
        !NumberText::TryParseInt(fields[2], count))
        return std::nullopt;
    // Two keys need exactly 13 fields. The negative test comes first because the cast to an
    // unsigned type would turn -1 into a huge number; the match also bounds the reserve below by
    // the text's real size.
    if (count < 0 || fields.size() != 3 + 5 * static_cast<std::size_t>(count)) return std::nullopt;

    std::vector<Zemble::Keyframe> keys;
    keys.reserve(static_cast<std::size_t>(count));
    for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
        // Key 1 starts at field 8: its four floats are fields 8 to 11 and its tangent mode is
        // field 12.
        std::size_t at = 3 + 5 * k;
        float v[4];
        for (std::size_t i = 0; i < 4; ++i)
            if (!NumberText::TryParseFloat(fields[at + i], v[i])) return std::nullopt;
        std::int32_t tangentMode = 0;
        if (!NumberText::TryParseInt(fields[at + 4], tangentMode)) return std::nullopt;
        Zemble::Keyframe key(v[0], v[1], v[2], v[3]);
        key.tangentMode = tangentMode;
        keys.push_back(key);
    }
    Zemble::AnimationCurve curve(std::move(keys));
    curve.preWrapMode = static_cast<Zemble::WrapMode>(preWrap);
    curve.postWrapMode = static_cast<Zemble::WrapMode>(postWrap);
    return curve;
}

} // namespace Takrel
