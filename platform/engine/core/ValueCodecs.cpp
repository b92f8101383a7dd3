/*
 * Converts animation curves, gradients and 4x4 matrices to JSON and back. Each Read fills a local
 * value and assigns it to the target as its last step, so input that throws midway leaves the
 * target unchanged. A curve is rebuilt from the JSON with fixed defaults for absent members,
 * whereas a gradient or matrix starts from the target's current value and keeps whatever the JSON
 * leaves out. Keys and enum encodings must match between each Write and its Read.
 */
#include "platform/engine/core/ValueCodecs.h"
#include <string>
#include <vector>

namespace Zemble {

nlohmann::json FieldCodec<AnimationCurve>::Write(const AnimationCurve& curve, const SerializeContext&) {
    nlohmann::json keys = nlohmann::json::array();
    // The tangents are stored under the names inSlope and outSlope, which Read looks up again;
    // enums are stored as integers.
    for (const Keyframe& k : curve.keys())
        keys.push_back({{"time", k.time}, {"value", k.value}, {"inSlope", k.inTangent}, {"outSlope", k.outTangent},
                        {"inWeight", k.inWeight}, {"outWeight", k.outWeight},
                        {"weightedMode", static_cast<int>(k.weightedMode)}, {"tangentMode", k.tangentMode}});
    return {{"keys", keys}, {"preWrapMode", static_cast<int>(curve.preWrapMode)},
            {"postWrapMode", static_cast<int>(curve.postWrapMode)}};
}

void FieldCodec<AnimationCurve>::Read(const nlohmann::json& json, AnimationCurve& curve, const SerializeContext&) {
    if (!json.is_object()) throw FieldReadError("", std::string("must be an object, not ") + json.type_name());
    // The key list is required: at() throws when it is absent, while the members read with value()
    // fall back to a default.
    const nlohmann::json& stored = json.at("keys");
    if (!stored.is_array()) throw FieldReadError(".keys", std::string("must be an array, not ") + stored.type_name());
    std::vector<Keyframe> keys;
    for (const nlohmann::json& k : stored) {
        Keyframe key(k.value("time", 0.0f), k.value("value", 0.0f), k.value("inSlope", 0.0f), k.value("outSlope", 0.0f));
        key.inWeight = k.value("inWeight", 0.0f);
        key.outWeight = k.value("outWeight", 0.0f);
        // The mask keeps the two lowest bits, so the enum receives 0 to 3 whatever was stored; 5
        // becomes 1.
        key.weightedMode = static_cast<WeightedMode>(k.value("weightedMode", 0) & 3);
        key.tangentMode = k.value("tangentMode", 0);
        keys.push_back(key);
    }
    AnimationCurve read(std::move(keys));
    read.preWrapMode = static_cast<WrapMode>(json.value("preWrapMode", static_cast<int>(WrapMode::ClampForever)));
    read.postWrapMode = static_cast<WrapMode>(json.value("postWrapMode", static_cast<int>(WrapMode::ClampForever)));
    curve = std::move(read);
}

} // namespace Zemble

namespace Zemble {

nlohmann::json FieldCodec<Gradient>::Write(const Gradient& gradient, const SerializeContext& context) {
    nlohmann::json colors = nlohmann::json::array();
    for (const GradientColorKey& k : gradient.colorKeys())
        colors.push_back({{"color", FieldCodec<Color>::Write(k.color, context)}, {"time", k.time}});
    nlohmann::json alphas = nlohmann::json::array();
    for (const GradientAlphaKey& k : gradient.alphaKeys()) alphas.push_back({{"alpha", k.alpha}, {"time", k.time}});
    return {{"colorKeys", colors}, {"alphaKeys", alphas}, {"mode", static_cast<int>(gradient.mode)}};
}

void FieldCodec<Gradient>::Read(const nlohmann::json& json, Gradient& gradient, const SerializeContext& context) {
    if (!json.is_object()) throw FieldReadError("", std::string("must be an object, not ") + json.type_name());
    // Starts as a copy, so a missing colorKeys, alphaKeys or mode keeps the gradient's present
    // one.
    Gradient read = gradient;
    std::vector<GradientColorKey> colors = read.colorKeys();
    std::vector<GradientAlphaKey> alphas = read.alphaKeys();
    if (auto it = json.find("colorKeys"); it != json.end()) {
        if (!it->is_array()) throw FieldReadError(".colorKeys", std::string("must be an array, not ") + it->type_name());
        // A stored array replaces the whole list; its entries are not merged with the present keys
        // by index.
        colors.clear();
        for (std::size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& k = (*it)[i];
            GradientColorKey key;
            // The first lambda builds the entry's path, index included, to tell where in the array
            // a read failed. An entry without a color keeps the default of a new key.
            detail::ReadInside([i] { return ".colorKeys" + detail::IndexStep(i); }, [&] {
                if (k.contains("color")) FieldCodec<Color>::Read(k["color"], key.color, context);
                key.time = detail::ReadNumber<float>(k.value("time", nlohmann::json(0.0)));
            });
            colors.push_back(key);
        }
    }
    if (auto it = json.find("alphaKeys"); it != json.end()) {
        if (!it->is_array()) throw FieldReadError(".alphaKeys", std::string("must be an array, not ") + it->type_name());
        alphas.clear();
        for (std::size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& k = (*it)[i];
            GradientAlphaKey key;
            detail::ReadInside([i] { return ".alphaKeys" + detail::IndexStep(i); }, [&] {
                // The fallback is itself a JSON value, so stored and default numbers both pass
                // through ReadNumber. A missing alpha reads as 1, a missing time as 0.
                key.alpha = detail::ReadNumber<float>(k.value("alpha", nlohmann::json(1.0)));
                key.time = detail::ReadNumber<float>(k.value("time", nlohmann::json(0.0)));
            });
            alphas.push_back(key);
        }
    }
    // Checked on the final lists, before SetKeys gets them, so a list kept from the present
    // gradient counts as well.
    if (colors.size() > Gradient::kMaxKeys || alphas.size() > Gradient::kMaxKeys)
        throw FieldReadError("", "a gradient holds at most " + std::to_string(Gradient::kMaxKeys) + " keys of each kind");
    read.SetKeys(std::move(colors), std::move(alphas));
    // Only the lowest bit is used, giving mode 0 or 1; a stored 3 becomes 1.
    if (json.contains("mode")) read.mode = static_cast<GradientMode>(detail::ReadNumber<int>(json["mode"]) & 1);
    gradient = std::move(read);
}

} // namespace Zemble

namespace Zemble {

namespace {
// Column by column: entry i is row i % 4 of column i / 4. MatrixKey uses the same split, so
// changing the order of one without the other would swap elements in the stored data.
constexpr float Matrix4x4::* kMatrixMembers[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
    &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};
// The row digit comes before the column digit: i = 6 gives row 2 and column 1, hence "e21", and
// entry 6 above is m21.
std::string MatrixKey(int i) { return std::string("e") + char('0' + i % 4) + char('0' + i / 4); }
} // namespace

nlohmann::json FieldCodec<Matrix4x4>::Write(const Matrix4x4& matrix, const SerializeContext&) {
    nlohmann::json out = nlohmann::json::object();
    for (int i = 0; i < 16; ++i) out[MatrixKey(i)] = matrix.*kMatrixMembers[i];
    return out;
}

void FieldCodec<Matrix4x4>::Read(const nlohmann::json& json, Matrix4x4& matrix, const SerializeContext&) {
    if (!json.is_object()) throw FieldReadError("", std::string("must be an object, not ") + json.type_name());
    // Elements absent from the JSON keep the target's present values, so a partial object changes
    // only the elements it names.
    Matrix4x4 read = matrix;
    for (int i = 0; i < 16; ++i)
        if (auto it = json.find(MatrixKey(i)); it != json.end())
            detail::ReadInside([i] { return "." + MatrixKey(i); }, [&] { read.*kMatrixMembers[i] = detail::ReadNumber<float>(*it); });
    matrix = read;
}

} // namespace Zemble
