/*
 * Compares the screen's aspect ratio with the reference one and sets the canvas scaler's match to
 * one end or the other, never in between.
 */
#include "ui/ResolutionAdapter.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

ZEMBLE_REGISTER_COMPONENT(ResolutionAdapter)

void ResolutionAdapter::Adapt() {
    auto* canvas = gameObject()->GetComponent<Zemble::Canvas>();
    if (!canvas || !canvas->isRootCanvas()) return;
    auto* scaler = gameObject()->GetComponent<Zemble::UI::CanvasScaler>();
    // Both heights are divisors below.
    if (!scaler || Zemble::Screen::height() <= 0 || scaler->referenceResolution.y <= 0.0f) return;
    const float screen = static_cast<float>(Zemble::Screen::width()) / static_cast<float>(Zemble::Screen::height());
    const float reference = scaler->referenceResolution.x / scaler->referenceResolution.y;
    // For a 1920 x 1080 reference (1.78), a 2340 x 1080 screen (2.17) gets 1 and a 1024 x 768
    // screen (1.33) gets 0.
    scaler->matchWidthOrHeight = screen > reference ? 1.0f : 0.0f;
}
