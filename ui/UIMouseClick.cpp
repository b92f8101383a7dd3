/*
 * Polls for a new press each frame and, when it lands on the UI, passes the effect objects, canvas
 * and rect transform to GameUIServices.
 */
#include "ui/UIMouseClick.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "ui/GameUIServices.h"

void UIMouseClick::Start() {
    rectTransform_ = GetComponent<Zemble::RectTransform>();
    canvas_ = GetComponentInParent<Zemble::Canvas>(true);
}

void UIMouseClick::Update() {
    using Zemble::Input;
    bool began = false;
    // The event system knows the left mouse button as pointer -1, and a touch by its finger id.
    // Only the first touch is looked at, and the mouse only when there is no touch.
    int pointer = -1;
    if (Input::touchCount() > 0) {
        Zemble::Touch first = Input::GetTouch(0);
        began = first.phase == Zemble::TouchPhase::Began;
        pointer = first.fingerId;
    } else {
        began = Input::GetMouseButtonDown(0);
    }
    if (!began) return;
    auto* system = Zemble::EventSystems::EventSystem::current();
    if (!system || !system->IsPointerOverGameObject(pointer)) return;
    std::vector<Zemble::GameObject*> list;
    for (auto& e : effects) list.push_back(e.get());
    GameUIServices::OnUIMouseClickEffect(effectObject.get(), list, canvas_.get(), rectTransform_.get());
}

ZEMBLE_REGISTER_COMPONENT(UIMouseClick, ZEMBLE_FIELD(effects), ZEMBLE_FIELD(effectObject))
