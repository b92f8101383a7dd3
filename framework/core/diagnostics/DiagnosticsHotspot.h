#pragma once
// The overlay's opening gestures (hot keys; three quick taps on a hot spot) and the flashing
// tips painted over the hot spots. Hot spots are fractions of the larger screen side with the
// origin at the top-left corner.
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/math/Color.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/assets/Texture.h"

namespace Takrel {

class DiagnosticsHotspot {
public:
    std::vector<Zemble::KeyCode> hotKeys;
    std::vector<Zemble::Rect> hotSpots;
    float hotSpotClickTime = 0.0f;
    int hotSpotClickCounter = 0;
    Zemble::Ref<Zemble::Texture> hotSpotTexture;

    // A hot key went down this frame, or this frame's tap is the third of a quick run.
    bool IsTrigger();
    // A touch ended or the left button was released over a hot spot in this frame.
    bool IsClickSpot() const;
    Zemble::Rect TransformSpot(const Zemble::Rect& spot) const;
    // Paints the texture over every spot under the colour as GUI tint.
    void DrawTips(const Zemble::Color& color);
    void DrawErrorTips();
    void DrawClickTips();
};

// Configuration: hot keys (key code numbers) and hot spots ([x, y, width, height]).
void to_json(nlohmann::json& j, const DiagnosticsHotspot& h);
void from_json(const nlohmann::json& j, DiagnosticsHotspot& h);

} // namespace Takrel
