#pragma once
// ContentSizeFitter: sizes its own rectangle, per axis, to the minimum or preferred size its
// layout elements ask for (or leaves the axis alone).
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

namespace Zemble::UI {

class ContentSizeFitter : public EventSystems::UIBehaviour, public ILayoutSelfController {
    ZEMBLE_COMPONENT(ContentSizeFitter, EventSystems::UIBehaviour)
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode value);
    FitMode verticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode value);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    RectTransform* rectTransform() const;

    // Serialised.
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void SetDirty();

private:
    void HandleSelfFittingAlongAxis(int axis);
    DrivenRectTransformTracker tracker_;
};

} // namespace Zemble::UI
