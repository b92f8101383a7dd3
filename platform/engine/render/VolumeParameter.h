#pragma once
// Volume parameters: a value with an override switch. Blending moves a value towards another
// by a weight: floats, colours and vectors are interpolated; every other kind takes the other
// value once the weight is above 0. Clamped and minimum floats and ints keep their range.
#include <algorithm>
#include <memory>
#include <type_traits>

#include "platform/engine/assets/Texture.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

namespace Zemble {

class VolumeParameterBase {
public:
    virtual ~VolumeParameterBase() = default;
    bool overrideState = false;
    // Moves this value towards `to` (a parameter of the same kind) by t in 0..1.
    virtual void BlendTowards(const VolumeParameterBase& to, float t) = 0;
    virtual void SetValueFrom(const VolumeParameterBase& other) = 0;
    // The value as a profile document holds it; reading goes through the parameter's own
    // range (a clamped value stays clamped). A value it cannot take throws as a field does.
    virtual nlohmann::json WriteValue(const SerializeContext& context) const = 0;
    virtual void ReadValue(const nlohmann::json& value, const SerializeContext& context) = 0;
};

template <class T>
class VolumeParameter : public VolumeParameterBase {
public:
    VolumeParameter() = default;
    explicit VolumeParameter(T value, bool overridden = false) : value_(value) { overrideState = overridden; }

    const T& value() const { return value_; }
    virtual void SetValue(const T& v) { value_ = v; }
    // Sets the value and switches the override on, as an edit in a profile does.
    void Override(const T& v) {
        overrideState = true;
        SetValue(v);
    }

    void BlendTowards(const VolumeParameterBase& to, float t) override {
        const T& target = static_cast<const VolumeParameter<T>&>(to).value_;
        SetValue(Interp(value_, target, std::clamp(t, 0.0f, 1.0f)));
    }
    void SetValueFrom(const VolumeParameterBase& other) override {
        value_ = static_cast<const VolumeParameter<T>&>(other).value_;
    }
    nlohmann::json WriteValue(const SerializeContext& context) const override { return FieldCodec<T>::Write(value_, context); }
    void ReadValue(const nlohmann::json& value, const SerializeContext& context) override {
        T read = value_;
        FieldCodec<T>::Read(value, read, context);
        SetValue(read);
    }

protected:
    static T Interp(const T& from, const T& to, float t) {
        if constexpr (std::is_same_v<T, float>) return from + (to - from) * t;
        else if constexpr (std::is_same_v<T, Color>) return Color::LerpUnclamped(from, to, t);
        else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4>)
            return from + (to - from) * t;
        else return t > 0.0f ? to : from;
    }
    T value_{};
};

using FloatParameter = VolumeParameter<float>;
using IntParameter = VolumeParameter<int>;
using BoolParameter = VolumeParameter<bool>;
using ColorParameter = VolumeParameter<Color>;
using Vector2Parameter = VolumeParameter<Vector2>;
using Vector3Parameter = VolumeParameter<Vector3>;
using Vector4Parameter = VolumeParameter<Vector4>;
// Held by handle: a texture destroyed while a profile names it reads as none.
using TextureParameter = VolumeParameter<Ref<Texture>>;
template <class E>
using EnumParameter = VolumeParameter<E>;

class ClampedFloatParameter : public FloatParameter {
public:
    ClampedFloatParameter(float value, float min, float max, bool overridden = false)
        : FloatParameter(std::clamp(value, min, max), overridden), min(min), max(max) {}
    void SetValue(const float& v) override { value_ = std::clamp(v, min, max); }
    float min, max;
};

class MinFloatParameter : public FloatParameter {
public:
    MinFloatParameter(float value, float min, bool overridden = false) : FloatParameter(std::max(value, min), overridden), min(min) {}
    void SetValue(const float& v) override { value_ = std::max(v, min); }
    float min;
};

class ClampedIntParameter : public IntParameter {
public:
    ClampedIntParameter(int value, int min, int max, bool overridden = false)
        : IntParameter(std::clamp(value, min, max), overridden), min(min), max(max) {}
    void SetValue(const int& v) override { value_ = std::clamp(v, min, max); }
    int min, max;
};

class MinIntParameter : public IntParameter {
public:
    MinIntParameter(int value, int min, bool overridden = false) : IntParameter(std::max(value, min), overridden), min(min) {}
    void SetValue(const int& v) override { value_ = std::max(v, min); }
    int min;
};

} // namespace Zemble
