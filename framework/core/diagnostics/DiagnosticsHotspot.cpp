/*
 * Turns key presses and taps into one opening signal and paints the areas that take the taps.
 * IsTrigger tries the hot keys first, then asks IsClickSpot for a tap and counts the quick ones in
 * the click time and counter, so a second call in the same frame would count one tap twice. Hit
 * test and painting both go through TransformSpot, which keeps the painted and the tappable areas
 * equal.
 */
#include "framework/core/diagnostics/DiagnosticsHotspot.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/gui/GUI.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Time.h"

namespace Takrel {

using Zemble::Rect;
using Zemble::Vector2;

bool DiagnosticsHotspot::IsTrigger() {
    for (Zemble::KeyCode key : hotKeys)
        if (Zemble::Input::GetKeyDown(key)) return true;
    if (!IsClickSpot()) return false;
    float t = Zemble::Time::unscaledTime();
    // The gap is measured from the previous tap, not from the first. Taps at 10.0, 10.3 and 10.6 s
    // give counter 0, 1 and 2, and the third returns true; a pause of 0.5 s or more starts again
    // at 0.
    if (t - hotSpotClickTime < 0.5f) {
        ++hotSpotClickCounter;
        if (hotSpotClickCounter >= 2) return true;
    } else {
        hotSpotClickCounter = 0;
    }
    hotSpotClickTime = t;
    return false;
}

bool DiagnosticsHotspot::IsClickSpot() const {
    float height = float(Zemble::Screen::height());
    auto hits = [&](const Vector2& screen) {
        // Input positions count y from the bottom and the spots from the top: with a height of
        // 1080, y 1000 becomes 80.
        Vector2 gui(screen.x, height - screen.y);
        for (const Rect& spot : hotSpots)
            if (TransformSpot(spot).Contains(gui)) return true;
        return false;
    };
    for (const Zemble::Touch& touch : Zemble::Input::touches())
        if (touch.phase == Zemble::TouchPhase::Ended && hits(touch.position)) return true;
    if (Zemble::Input::GetMouseButtonUp(0)) {
        Zemble::Vector3 m = Zemble::Input::mousePosition();
        if (hits(Vector2(m.x, m.y))) return true;
    }
    return false;
}

// One factor for both axes keeps a square spot square: on 1920 x 1080, 0.1 becomes 192 pixels
// across and down, in either orientation.
Rect DiagnosticsHotspot::TransformSpot(const Rect& spot) const {
    float s = float(std::max(Zemble::Screen::width(), Zemble::Screen::height()));
    return Rect(spot.x * s, spot.y * s, spot.width * s, spot.height * s);
}

void DiagnosticsHotspot::DrawTips(const Zemble::Color& color) {
    if (hotSpots.empty()) return;
    if (!hotSpotTexture) hotSpotTexture = Zemble::Ref<Zemble::Texture>(Zemble::Texture2D::whiteTexture());
    Zemble::Color saved = Zemble::GUI::color();
    Zemble::GUI::SetColor(color);
    for (const Rect& spot : hotSpots) Zemble::GUI::DrawTexture(TransformSpot(spot), hotSpotTexture, Zemble::ScaleMode::StretchToFill, true);
    Zemble::GUI::SetColor(saved);
}

namespace {

// The sine shows only above 0.5, a third of each period, and the alpha peaks at 0.5 * 0.6 = 0.3.
// With k = 4 the period is about 1.6 s, with k = 1 about 6.3 s.
float FlashAlpha(float k) { return Zemble::Mathf::Clamp01(std::sin(k * Zemble::Time::time()) - 0.5f) * 0.6f; }

} // namespace

void DiagnosticsHotspot::DrawErrorTips() { DrawTips(Zemble::Color(1, 0, 0, FlashAlpha(4.0f))); }

void DiagnosticsHotspot::DrawClickTips() { DrawTips(Zemble::Color(1, 1, 1, FlashAlpha(1.0f))); }

void to_json(nlohmann::json& j, const DiagnosticsHotspot& h) {
    nlohmann::json keys = nlohmann::json::array(), spots = nlohmann::json::array();
    for (auto key : h.hotKeys) keys.push_back(static_cast<int>(key));
    for (const Rect& r : h.hotSpots) spots.push_back({r.x, r.y, r.width, r.height});
    j = {{"hotKeys", keys}, {"hotSpots", spots}};
}

// A list that is present replaces the old one whole, an absent one leaves it alone. A spot with
// fewer than four numbers throws.
void from_json(const nlohmann::json& j, DiagnosticsHotspot& h) {
    if (j.contains("hotKeys")) {
        h.hotKeys.clear();
        for (const auto& k : j.at("hotKeys")) h.hotKeys.push_back(static_cast<Zemble::KeyCode>(Zemble::detail::ReadNumber<int>(k)));
    }
    if (j.contains("hotSpots")) {
        h.hotSpots.clear();
        for (const auto& r : j.at("hotSpots"))
            h.hotSpots.emplace_back(r.at(0).get<float>(), r.at(1).get<float>(), r.at(2).get<float>(), r.at(3).get<float>());
    }
}

} // namespace Takrel
