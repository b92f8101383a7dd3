/*
 * Reorders an element among its siblings: a press, or coming back while still pressed, moves it to
 * topIndex - 1, and leaving, releasing or disabling returns it to the index recorded in Start.
 */
#include "ui/PressActivator.h"

#include "platform/engine/core/GameObject.h"

void PressActivator::Start() {
    homeIndex_ = transform()->GetSiblingIndex();
    // With 5 children topIndex becomes 5 and ToFront uses index 4, the last sibling, which is
    // drawn over the others.
    if (topIndex == 0 && transform()->parent()) topIndex = transform()->parent()->childCount();
}

void PressActivator::ToFront() { transform()->SetSiblingIndex(topIndex - 1); }
void PressActivator::Home() { transform()->SetSiblingIndex(homeIndex_); }

void PressActivator::OnPointerDown(Zemble::EventSystems::PointerEventData&) {
    pressed_ = true;
    ToFront();
}

void PressActivator::OnPointerUp(Zemble::EventSystems::PointerEventData&) {
    pressed_ = false;
    Home();
}

void PressActivator::OnPointerEnter(Zemble::EventSystems::PointerEventData&) {
    if (pressed_) ToFront();
}

void PressActivator::OnPointerExit(Zemble::EventSystems::PointerEventData&) {
    if (pressed_) Home();
}

void PressActivator::OnDisable() {
    if (pressed_) Home();
    // Cleared so that a pointer entering after the element is enabled again does not bring it
    // forward.
    pressed_ = false;
}

ZEMBLE_REGISTER_COMPONENT(PressActivator, ZEMBLE_FIELD(topIndex))
