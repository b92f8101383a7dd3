#pragma once
// A colour over 0..1 from up to 8 colour keys and up to 8 alpha keys, blended or stepped.
#include <vector>

#include "platform/engine/math/Color.h"

namespace Zemble {

struct GradientColorKey {
    Color color;
    float time = 0.0f;
    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(const Color& color_, float time_) : color(color_), time(time_) {}
    friend bool operator==(const GradientColorKey& a, const GradientColorKey& b) {
        return a.color == b.color && a.time == b.time;
    }
};

struct GradientAlphaKey {
    float alpha = 0.0f;
    float time = 0.0f;
    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float alpha_, float time_) : alpha(alpha_), time(time_) {}
    friend constexpr bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

// Blend interpolates between neighbouring keys; Fixed holds each key's value from the previous key
// up to and including its own time. The numbers are the engine's.
enum class GradientMode : int { Blend = 0, Fixed = 1 };

class Gradient {
public:
    static constexpr int kMaxKeys = 8;

    // White and opaque: colour keys white at 0 and 1, alpha keys 1 at 0 and 1.
    Gradient();

    // time is clamped to 0..1.
    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    // Keys are sorted by time. More than 8 keys of a kind raise ArgumentException and change nothing.
    void SetColorKeys(std::vector<GradientColorKey> keys);
    void SetAlphaKeys(std::vector<GradientAlphaKey> keys);
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    GradientMode mode = GradientMode::Blend;

    friend bool operator==(const Gradient& a, const Gradient& b) {
        return a.mode == b.mode && a.colorKeys_ == b.colorKeys_ && a.alphaKeys_ == b.alphaKeys_;
    }

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

} // namespace Zemble
