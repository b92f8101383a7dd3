#pragma once
// AspectRatioFitter: keeps its rectangle at aspectRatio (width / height): one side follows
// the other, or the rectangle fits inside or covers its parent, centred.
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

namespace Zemble::UI {

class AspectRatioFitter : public EventSystems::UIBehaviour, public ILayoutSelfController {
    ZEMBLE_COMPONENT(AspectRatioFitter, EventSystems::UIBehaviour)
public:
    enum class AspectMode { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2, FitInParent = 3, EnvelopeParent = 4 };

    AspectMode aspectMode() const { return aspectMode_; }
    void SetAspectMode(AspectMode value);
    float aspectRatio() const { return aspectRatio_; }
    // Kept between 0.001 and 1000.
    void SetAspectRatio(float value);

    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}
    RectTransform* rectTransform() const;

    // Serialised.
    AspectMode aspectMode_ = AspectMode::None;
    float aspectRatio_ = 1.0f;

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { UpdateRect(); }
    void OnTransformParentChanged() override { SetDirty(); }
    void SetDirty() { UpdateRect(); }

private:
    void UpdateRect();
    Vector2 GetParentSize() const;
    float GetSizeDeltaToProduceSize(float size, int axis) const;
    DrivenRectTransformTracker tracker_;
    bool updating_ = false;
};

} // namespace Zemble::UI
