#pragma once
// Field codecs of the engine's richer values: animation curves, colour gradients, 4x4 matrices
// and values that may be absent. Include this before any field of those types is made (the
// registration's .cpp), so every field of one type is stored one way.
#include <optional>
#include <utility>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Gradient.h"
#include "platform/engine/math/Matrix4x4.h"

namespace Zemble {

// A curve: {"keys": [{"time", "value", "inSlope", "outSlope", "inWeight", "outWeight",
// "weightedMode", "tangentMode"}], "preWrapMode", "postWrapMode"}.
template <>
struct FieldCodec<AnimationCurve> {
    static nlohmann::json Write(const AnimationCurve& curve, const SerializeContext&);
    static void Read(const nlohmann::json& json, AnimationCurve& curve, const SerializeContext&);
    static void Copy(const AnimationCurve& from, AnimationCurve& to, const CloneContext&) { to = from; }
};

// A gradient: {"colorKeys": [{"color", "time"}], "alphaKeys": [{"alpha", "time"}], "mode"}; a
// list left out keeps the gradient's keys.
template <>
struct FieldCodec<Gradient> {
    static nlohmann::json Write(const Gradient& gradient, const SerializeContext&);
    static void Read(const nlohmann::json& json, Gradient& gradient, const SerializeContext&);
    static void Copy(const Gradient& from, Gradient& to, const CloneContext&) { to = from; }
};

// A matrix: {"e00", "e10", ..., "e33"}, column by column as the engine stores it.
template <>
struct FieldCodec<Matrix4x4> {
    static nlohmann::json Write(const Matrix4x4& matrix, const SerializeContext&);
    static void Read(const nlohmann::json& json, Matrix4x4& matrix, const SerializeContext&);
    static void Copy(const Matrix4x4& from, Matrix4x4& to, const CloneContext&) { to = from; }
};

// A value that may be absent: null in a document.
template <class V>
struct FieldCodec<std::optional<V>> {
    static nlohmann::json Write(const std::optional<V>& value, const SerializeContext& c) {
        return value ? FieldCodec<V>::Write(*value, c) : nlohmann::json();
    }
    static void Read(const nlohmann::json& json, std::optional<V>& value, const SerializeContext& c) {
        if (json.is_null()) {
            value.reset();
            return;
        }
        V read = value.value_or(V{});
        FieldCodec<V>::Read(json, read, c);
        value = std::move(read);
    }
    static void Copy(const std::optional<V>& from, std::optional<V>& to, const CloneContext& c) {
        if (!from) {
            to.reset();
            return;
        }
        V out{};
        FieldCodec<V>::Copy(*from, out, c);
        to = std::move(out);
    }
};

} // namespace Zemble
