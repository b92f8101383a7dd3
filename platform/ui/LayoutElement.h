/*
 * Answers the layout's size queries straight from stored fields, so both calculation passes are
 * empty. Setters go through Change, which stores a new value and then asks for a rebuild through
 * SetDirty; enabling, disabling and moving to another parent ask for one too.
 */
#pragma once
// LayoutElement: sizes set by hand for the layout (negative: no opinion), and whether the
// parent's group leaves this object out. Its priority (1) is above the graphics' (0).
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/UIBehaviour.h"

namespace Zemble {
class RectTransform;
}

namespace Zemble::UI {

class LayoutElement : public EventSystems::UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
    ZEMBLE_COMPONENT(LayoutElement, EventSystems::UIBehaviour)
public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool value) { Change(ignoreLayout_, value); }
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return minWidth_; }
    void SetMinWidth(float value) { Change(minWidth_, value); }
    float minHeight() const override { return minHeight_; }
    void SetMinHeight(float value) { Change(minHeight_, value); }
    float preferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float value) { Change(preferredWidth_, value); }
    float preferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float value) { Change(preferredHeight_, value); }
    float flexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float value) { Change(flexibleWidth_, value); }
    float flexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float value) { Change(flexibleHeight_, value); }
    int layoutPriority() const override { return layoutPriority_; }
    void SetLayoutPriority(int value) { Change(layoutPriority_, value); }

    RectTransform* rectTransform() const;

    // Serialised.
    bool ignoreLayout_ = false;
    // These fields are public for the serialiser. Writing one directly skips Change, so no rebuild
    // is queued; running code should use the setters.
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    int layoutPriority_ = 1;

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnTransformParentChanged() override { SetDirty(); }
    // Called while the old parent still holds the element, so the layout it leaves is marked as
    // well; OnTransformParentChanged then marks the one it joins.
    void OnBeforeTransformParentChanged() override { SetDirty(); }
    void SetDirty();

private:
    template <class T>
    void Change(T& field, T value) {
        // Setting an equal value costs no rebuild, so a script may call a setter every frame. The
        // field is written before SetDirty, so whatever that triggers sees the new value.
        if (field == value) return;
        field = value;
        SetDirty();
    }
};

} // namespace Zemble::UI
