#pragma once
// The header of an accordion section: a toggle that opens and closes its content block (a
// sibling below it under the scroll view's content), at once or with a height animation, and
// scrolls the enclosing scroll view so an opening section comes into view.
#include "framework/ui/views/Accordion.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIActions.h"

namespace Takrel {

class AccordionElement : public Zemble::UI::Toggle {
    ZEMBLE_COMPONENT(AccordionElement, Zemble::UI::Toggle)
public:
    AccordionElement();

    // Applies the toggle's current state again.
    void Refresh() { OnValueChanged(isOn()); }
    void OnValueChanged(bool state);

    // Handles: the content, its layout and the accordion above are destroyed on their own.
    Zemble::Ref<Zemble::UI::LayoutElement> content;
    Zemble::Ref<Zemble::UI::HorizontalOrVerticalLayoutGroup> contentLayout;
    Zemble::Ref<Accordion> accordion;
    // Handles: the scroll view above may be destroyed while the element lives on.
    Zemble::Ref<Zemble::RectTransform> rectTransform;
    Zemble::Ref<Zemble::UI::ScrollRect> scrollRect;
    Zemble::Ref<Zemble::RectTransform> scrollTransform;
    float layoutSpacing = 0.0f;
    float tween = -1.0f;
    int tweenFrame = 0;
    float tweenFrom = -1.0f;
    float tweenTo = 0.0f;
    float spacingFrom = 0.0f;
    float spacingTo = 0.0f;
    bool tweenActive = false;
    float normalizePosition = -1.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    float GetExpandedHeight();
    void SetHeight(float height);
    void AdjustScroll(Zemble::UI::ScrollRect* scroll);

    Zemble::Events::UIAction<bool> listener_;
};

} // namespace Takrel
