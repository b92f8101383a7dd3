#pragma once
// The sorting-order group member for a nested canvas: the canvas gets an order of its root
// canvas's band. With isSupportClip it also passes the clip rectangle of the rect mask above
// on to the maskable graphics below it, which a canvas sorting on its own would otherwise lose.
#include "platform/engine/core/Ref.h"
#include "platform/ui/ClipperRegistry.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UIBehaviour.h"
#include "ui/IOverrideOrder.h"

namespace Zemble {
class Canvas;
class RectTransform;
}

class UIOverrideOrder : public Zemble::EventSystems::UIBehaviour, public IOverrideOrder, public Zemble::UI::IClippable {
    ZEMBLE_COMPONENT(UIOverrideOrder, Zemble::EventSystems::UIBehaviour)
public:
    ~UIOverrideOrder() override;

    Zemble::GameObject* GetTarget() override;
    void SetOverrideOrder(int order, int interval, int maxOrder, int& used) override;
    void ResetRootCanvas();
    void SetClipSoftnessMask(float, float, float, float) {}
    void SetClipSoftness(float, float) {}

    void RecalculateClipping() override {}
    Zemble::RectTransform* GetRectTransform() const override { return rectTransform(); }
    void Cull(const Zemble::Rect&, bool) override {}
    void SetClipRect(const Zemble::Rect& clipRect, bool validRect) override;

    Zemble::RectTransform* rectTransform() const;
    Zemble::Canvas* groupCanvas() const { return groupCanvas_.get(); }
    Zemble::UI::RectMask2D* rectMask() const { return rectMask_.get(); }
    Zemble::UI::RectMask2D* outerRectMask() const { return outerRectMask_.get(); }

    // Serialised.
    bool isSupportClip = false;
    bool isSupportMutiClip = false;
    bool needRemoveByDisable = false;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void EngineDestroyed() override;
    void OnTransformParentChanged() override;

private:
    void UpdateClipping();
    void ClearClipping();
    void LeaveGroup();

    Zemble::Ref<Zemble::Canvas> groupCanvas_;
    Zemble::Ref<Zemble::UI::RectMask2D> rectMask_;
    Zemble::Ref<Zemble::UI::RectMask2D> outerRectMask_;
    mutable Zemble::Ref<Zemble::RectTransform> cachedRectTransform_;
};
