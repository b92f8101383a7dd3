#pragma once
// CanvasScaler: sets its canvas's scale factor: constant, from the screen against a reference
// resolution (matching width or height in log space, expanding or shrinking), or from the
// screen's dots per inch.
#include "platform/engine/math/Vector2.h"
#include "platform/ui/UIBehaviour.h"

namespace Zemble {
class Canvas;
}

namespace Zemble::UI {

class CanvasScaler : public EventSystems::UIBehaviour {
    ZEMBLE_COMPONENT(CanvasScaler, EventSystems::UIBehaviour)
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;
    // Sprite pixels per inch for the physical mode, and the dpi used when the screen reports none.
    float defaultSpriteDPI = 96.0f;
    float fallbackScreenDPI = 96.0f;

    // Works out the factor for the screen as it is and sets it on the canvas.
    void Handle();
    // The factor ScaleWithScreenSize gives for a screen size.
    float ScaleFor(const Vector2& screenSize) const;

protected:
    void OnEnable() override { Handle(); }
    void OnDisable() override;
    void Update() override { Handle(); }
};

} // namespace Zemble::UI
