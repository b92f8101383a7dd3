/*
 * Copies size and pivot only; position, rotation and scale are left out.
 */
#include "ui/HUDStandIn.h"

void HUDStandIn::MatchRect(Zemble::RectTransform* standIn, const Zemble::RectTransform* source) {
    if (!standIn) return;
    const Zemble::Rect r = source ? source->rect() : Zemble::Rect();
    const Zemble::Vector2 pivot = source ? source->pivot() : Zemble::Vector2(0.5f, 0.5f);
    // With both anchors at one point, the size delta is the whole size.
    standIn->SetAnchorMin(Zemble::Vector2(0.5f, 0.5f));
    standIn->SetAnchorMax(Zemble::Vector2(0.5f, 0.5f));
    standIn->SetPivot(pivot);
    standIn->SetSizeDelta(Zemble::Vector2(r.width, r.height));
}
