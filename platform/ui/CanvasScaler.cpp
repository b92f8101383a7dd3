/*
 * Computes a scale factor from the chosen mode and writes it, with the reference pixels per unit,
 * to the Canvas on the same object. Handle runs on enabling and again in every Update, so a
 * changed screen size or field is picked up without any notice. Disabling puts fixed values back.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/math/Mathf.h"
#include "platform/ui/Canvas.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT_WITH(CanvasScaler, (ComponentOptions().DisallowMultiple().Requires<Canvas>()),
                               ZEMBLE_FIELD_NAMED("m_UiScaleMode", uiScaleMode), ZEMBLE_FIELD_NAMED("m_ScaleFactor", scaleFactor),
                               ZEMBLE_FIELD_NAMED("m_ReferenceResolution", referenceResolution),
                               ZEMBLE_FIELD_NAMED("m_ScreenMatchMode", screenMatchMode),
                               ZEMBLE_FIELD_NAMED("m_MatchWidthOrHeight", matchWidthOrHeight),
                               ZEMBLE_FIELD_NAMED("m_ReferencePixelsPerUnit", referencePixelsPerUnit))

float CanvasScaler::ScaleFor(const Vector2& screen) const {
    // Guards the divisions and logarithms below; a zero or negative size gives a neutral factor of
    // 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    switch (screenMatchMode) {
    case ScreenMatchMode::MatchWidthOrHeight: {
        // In log space, so halfway between a doubling and a halving is no change.
        float logWidth = std::log2(screen.x / referenceResolution.x);
        float logHeight = std::log2(screen.y / referenceResolution.y);
        // For a 1600x600 screen against 800x600 the logs are 1 and 0: a match of 0 gives 2, 1
        // gives 1, and 0.5 gives about 1.41.
        float mixed = Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight);
        return std::pow(2.0f, mixed);
    }
    // The smaller ratio, so the canvas is never smaller than the reference: 1600x600 against
    // 800x600 gives 1.
    case ScreenMatchMode::Expand:
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    // The larger ratio, so the canvas never exceeds the reference: the same screen gives 2, a
    // canvas of 800x300.
    case ScreenMatchMode::Shrink:
        return std::max(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    }
    return 1.0f;
}

void CanvasScaler::Handle() {
    Canvas* canvas = GetComponent<Canvas>();
    // A nested canvas reads its root's factor, so there is nothing to set on it.
    if (!canvas || !canvas->isRootCanvas()) return;
    if (canvas->renderMode() == RenderMode::WorldSpace) {
        canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit);
        return;
    }
    float factor = 1.0f;
    switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize: factor = scaleFactor; break;
    case ScaleMode::ScaleWithScreenSize:
        factor = ScaleFor(Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
        break;
    case ScaleMode::ConstantPhysicalSize: {
        // A screen reporting 192 dpi gives a factor of 2 with the default 96.
        float dpi = Screen::dpi() > 0 ? Screen::dpi() : fallbackScreenDPI;
        factor = dpi / defaultSpriteDPI;
        break;
    }
    }
    canvas->SetScaleFactor(factor);
    canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit);
}

void CanvasScaler::OnDisable() {
    if (Canvas* canvas = GetComponent<Canvas>()) {
        // These match the initial values of Canvas, not whatever it held before this component was
        // enabled.
        canvas->SetScaleFactor(1.0f);
        canvas->SetReferencePixelsPerUnit(100.0f);
    }
}

} // namespace Zemble::UI
