/*
 * Drives the press effect through one tween: pointer events replace it by way of ScaleTo, Update
 * ticks it, and OnDisable drops it and restores the rest scale.
 */
#include "ui/ButtonClickScale.h"

#include "framework/ui/views/UIBlock.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/tween/UITweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

void ButtonClickScale::Awake() {
    if (auto* button = GetComponent<Zemble::UI::Button>()) button->SetTransition(Zemble::UI::Selectable::Transition::None);
    // Outside play mode only the transition is changed; no raycast target is set and no component
    // added.
    if (!Zemble::Application::isPlaying()) return;
    // The press must reach this object even without a visible graphic.
    if (auto* graphic = GetComponent<Zemble::UI::Graphic>())
        graphic->SetRaycastTarget(true);
    else
        gameObject()->AddComponent<Takrel::UIBlock>();
}

void ButtonClickScale::ScaleTo(float scale) {
    if (tween_) tween_->Kill();
    tween_ = Twine::Tweening::UITweens::Scale(transform(), scale, kTweenTime);
}

void ButtonClickScale::OnPointerDown(Zemble::EventSystems::PointerEventData&) {
    auto* selectable = GetComponent<Zemble::UI::Selectable>();
    if (selectable && selectable->IsInteractable()) ScaleTo(ClickDownScale);
}

// No IsInteractable check here, so a button that is switched off while held down still returns to
// its rest scale.
void ButtonClickScale::OnPointerUp(Zemble::EventSystems::PointerEventData&) { ScaleTo(ClickUpScale); }

void ButtonClickScale::Update() {
    if (tween_ && tween_->IsActive()) tween_->Tick();
}

void ButtonClickScale::OnDisable() {
    // Update no longer finishes the tween once it is dropped, so the scale is set directly; a
    // button disabled in mid-press would otherwise stay shrunk.
    if (tween_) tween_->Kill();
    tween_.reset();
    transform()->SetLocalScale({ClickUpScale, ClickUpScale, ClickUpScale});
}

ZEMBLE_REGISTER_COMPONENT(ButtonClickScale, ZEMBLE_FIELD(ClickUpScale), ZEMBLE_FIELD(ClickDownScale))
