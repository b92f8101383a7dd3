/*
 * Polls mouse, touches and keys on each Process call and sends the matching events through
 * ExecuteEvents. Each pointer has a record in pointerData_ that carries hover, press and drag
 * state between frames, and a pass takes it through Cast, ProcessPress, ProcessMove and
 * ProcessDrag in that order. Mouse input is read only in frames without touches, and key
 * navigation comes last. Handlers run in the middle of all this and may disable the module, so
 * Live is asked again after events are sent, and records are held by shared pointer while in use.
 */
#include "platform/ui/StandaloneInputModule.h"

#include "platform/engine/core/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Mathf.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"

namespace Zemble::EventSystems {

ZEMBLE_REGISTER_COMPONENT(StandaloneInputModule, ZEMBLE_FIELD_NAMED("m_InputActionsPerSecond", inputActionsPerSecond),
                          ZEMBLE_FIELD_NAMED("m_RepeatDelay", repeatDelay), ZEMBLE_FIELD_NAMED("m_ForceModuleActive", forceModuleActive))

namespace {

Vector2 MousePosition() {
    Vector3 p = Input::mousePosition();
    return {p.x, p.y};
}

// Opposite arrows cancel out: Left with Right gives x 0, and Right with Up gives (1, 1).
Vector2 RawMoveVector() {
    Vector2 move;
    if (Input::GetKey(KeyCode::RightArrow)) move.x += 1;
    if (Input::GetKey(KeyCode::LeftArrow)) move.x -= 1;
    if (Input::GetKey(KeyCode::UpArrow)) move.y += 1;
    if (Input::GetKey(KeyCode::DownArrow)) move.y -= 1;
    return move;
}

// True only in the frame an arrow goes down, which lets a fresh tap skip the repeat timing.
bool MoveKeyDown() {
    return Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::UpArrow) ||
           Input::GetKeyDown(KeyCode::DownArrow);
}

bool SubmitDown() { return Input::GetKeyDown(KeyCode::Return); }

} // namespace

bool StandaloneInputModule::ShouldActivateModule() {
    if (!BaseInputModule::ShouldActivateModule()) return false;
    return true;  // mouse and keyboard are always there
}

void StandaloneInputModule::ActivateModule() {
    mousePosition_ = MousePosition();
    // Both positions start equal, so activation does not look like a mouse movement.
    lastMousePosition_ = mousePosition_;
    EventSystem* system = eventSystem();
    if (!system) return;
    GameObject* toSelect = system->currentSelectedGameObject();
    // An existing selection survives activation; the first-selected object is only the fallback.
    if (!toSelect) toSelect = system->firstSelectedGameObject();
    system->SetSelectedGameObject(toSelect, &GetBaseEventData());
}

void StandaloneInputModule::DeactivateModule() { ClearSelection(); }

void StandaloneInputModule::UpdateModule() {
    // Must come before the new reading, or both fields would hold the same position.
    lastMousePosition_ = mousePosition_;
    mousePosition_ = MousePosition();
}

void StandaloneInputModule::ClearSelection() {
    BaseEventData& data = GetBaseEventData();
    // Every pointer leaves what it was over.
    std::vector<int> ids;
    // Ids are copied because exit handlers may change pointerData_, which could invalidate an
    // iterator held across the call. Each id is then looked up afresh.
    for (auto& [id, p] : pointerData_) ids.push_back(id);
    for (int id : ids) {
        auto it = pointerData_.find(id);
        if (it != pointerData_.end()) HandlePointerExitAndEnter(*it->second, nullptr);
    }
    pointerData_.clear();
    if (EventSystem* system = eventSystem()) system->SetSelectedGameObject(nullptr, &data);
}

bool StandaloneInputModule::Live() const {
    if (!isActiveAndEnabled()) return false;
    EventSystem* system = eventSystem();
    return system && system->isActiveAndEnabled();
}

// Returns true only when a record was made in this call. Callers use that to tell a pointer's
// first frame, when there is no earlier position to measure a delta from.
bool StandaloneInputModule::GetPointerData(int id, std::shared_ptr<PointerEventData>& data, bool create) {
    auto it = pointerData_.find(id);
    if (it != pointerData_.end()) {
        data = it->second;
        return false;
    }
    if (!create) {
        data = nullptr;
        return false;
    }
    data = std::make_shared<PointerEventData>(eventSystem());
    data->pointerId = id;
    pointerData_[id] = data;
    return true;
}

void StandaloneInputModule::RemovePointerData(int id) { pointerData_.erase(id); }

PointerEventData* StandaloneInputModule::GetLastPointerEventData(int id) const {
    auto it = pointerData_.find(id);
    return it == pointerData_.end() ? nullptr : it->second.get();
}

// Also false for an id without a record, such as a finger that has lifted.
bool StandaloneInputModule::IsPointerOverGameObject(int pointerId) const {
    PointerEventData* data = GetLastPointerEventData(pointerId);
    return data && data->pointerEnter;
}

void StandaloneInputModule::SetPointerPress(PointerEventData& data, GameObject* go) {
    // Setting the same object again must not overwrite lastPress, which ProcessPress compares to
    // count repeated clicks.
    if (data.pointerPress.get() == go) return;
    data.lastPress = data.pointerPress;
    data.pointerPress = go;
}

void StandaloneInputModule::Cast(PointerEventData& data) {
    EventSystem* system = eventSystem();
    raycastResultCache_.clear();
    // Without an event system the result list stays empty and the pointer is over whatever
    // FindFirstRaycast gives for no hits.
    if (system) system->RaycastAll(data, raycastResultCache_);
    data.pointerCurrentRaycast = FindFirstRaycast(raycastResultCache_);
    raycastResultCache_.clear();
}

void StandaloneInputModule::Process() {
    // The selected object is served first; if it uses the update event, neither move nor submit is
    // sent in this pass.
    bool usedEvent = SendUpdateEventToSelectedObject();
    if (!Live()) return;
    // A frame with touches skips the mouse altogether, so one gesture is not handled twice.
    if (!ProcessTouchEvents() && Live()) ProcessMouseEvent();
    if (!Live()) return;
    // Live() has just returned true, so the event system is not null here.
    EventSystem* system = eventSystem();
    if (system->sendNavigationEvents) {
        // Move goes before submit, and a move that was used holds back submit and cancel.
        if (!usedEvent) usedEvent |= SendMoveEventToSelectedObject();
        if (!usedEvent) SendSubmitEventToSelectedObject();
    }
}

void StandaloneInputModule::ProcessMouseEvent() {
    struct Button {
        int id;
        int index;
        PointerEventData::InputButton button;
    };
    static constexpr Button kButtons[] = {{kMouseLeftId, 0, PointerEventData::InputButton::Left},
                                          {kMouseRightId, 1, PointerEventData::InputButton::Right},
                                          {kMouseMiddleId, 2, PointerEventData::InputButton::Middle}};
    // The left button's record carries the cast, moves and scrolls; the others share its cast.
    std::shared_ptr<PointerEventData> left;
    bool created = GetPointerData(kMouseLeftId, left, true);
    left->Reset();
    Vector2 position = MousePosition();
    // A new record has no earlier position; starting at the current one makes the first delta
    // zero.
    if (created) left->position = position;
    // Taken before position is overwritten: from x 100 to x 108 gives a delta of 8.
    left->delta = position - left->position;
    left->position = position;
    left->scrollDelta = Input::mouseScrollDelta();
    left->button = PointerEventData::InputButton::Left;
    Cast(*left);
    // Left comes first on purpose: its ProcessMove updates pointerEnter, which the right and
    // middle records copy when their turn comes.
    for (const Button& b : kButtons) {
        std::shared_ptr<PointerEventData> data;
        GetPointerData(b.id, data, true);
        if (data != left) {
            data->Reset();
            data->position = left->position;
            data->delta = left->delta;
            data->scrollDelta = left->scrollDelta;
            data->pointerCurrentRaycast = left->pointerCurrentRaycast;
            data->pointerEnter = left->pointerEnter;
            data->button = b.button;
        }
        bool pressed = Input::GetMouseButtonDown(b.index);
        bool released = Input::GetMouseButtonUp(b.index);
        // Both flags can be true when a quick click falls within one frame; ProcessPress then
        // handles the press and the release in that order.
        ProcessPress(*data, pressed, released, false);
        if (!Live()) return;
        // Hover is tracked on the left record alone, otherwise each object would get enter and
        // exit once per button.
        if (b.id == kMouseLeftId) ProcessMove(*data);
        if (!Live()) return;
        ProcessDrag(*data);
        if (!Live()) return;
    }
    // Sent once, after the buttons, since the scroll belongs to the mouse and not to a button.
    if (!Mathf::Approximately(left->scrollDelta.sqrMagnitude(), 0.0f)) {
        GameObject* handler = ExecuteEvents::GetEventHandler<IScrollHandler>(left->pointerCurrentRaycast.gameObject.get());
        if (handler) ExecuteEvents::ExecuteHierarchy<IScrollHandler>(handler, *left, ExecuteEvents::scrollHandler);
    }
}

bool StandaloneInputModule::ProcessTouchEvents() {
    std::vector<Touch> touches = Input::touches();
    for (const Touch& touch : touches) {
        std::shared_ptr<PointerEventData> data;
        bool created = GetPointerData(touch.fingerId, data, true);
        data->Reset();
        // A finger seen for the first time counts as pressed even if its Began phase was not
        // observed.
        bool pressed = created || touch.phase == TouchPhase::Began;
        bool released = touch.phase == TouchPhase::Canceled || touch.phase == TouchPhase::Ended;
        if (created) data->position = touch.position;
        data->delta = pressed ? Vector2() : touch.position - data->position;
        data->position = touch.position;
        data->button = PointerEventData::InputButton::Left;
        // A cancelled touch is not cast, so its release does not act on what lies under the
        // finger.
        if (touch.phase == TouchPhase::Canceled) data->pointerCurrentRaycast.Clear();
        else Cast(*data);
        ProcessPress(*data, pressed, released, true);
        if (!Live()) return true;
        // A lifted finger skips move and drag, since ReleasePointer has already ended both for it.
        if (!released) {
            ProcessMove(*data);
            if (!Live()) return true;
            ProcessDrag(*data);
        } else {
            // A later touch with the same finger id gets a new record and so counts as pressed.
            // The local shared pointer keeps this one alive until the loop body ends.
            RemovePointerData(touch.fingerId);
        }
        if (!Live()) return true;
    }
    // True tells Process to leave the mouse alone, as do the early returns above.
    return !touches.empty();
}

// Clears the selection when the press lands outside the selected object. Pressing a child of the
// selected object keeps it, because the search up the hierarchy ends at the same handler.
void StandaloneInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& pointerEvent) {
    EventSystem* system = eventSystem();
    if (!system) return;
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (selectHandler != system->currentSelectedGameObject()) system->SetSelectedGameObject(nullptr, &pointerEvent);
}

void StandaloneInputModule::ProcessPress(PointerEventData& pointerEvent, bool pressed, bool released, bool touch) {
    // Kept as a Ref because the handlers called below may destroy the object.
    Ref<GameObject> currentOverGo = pointerEvent.pointerCurrentRaycast.gameObject;
    if (pressed) {
        pointerEvent.eligibleForClick = true;
        pointerEvent.delta = Vector2();
        pointerEvent.dragging = false;
        pointerEvent.useDragThreshold = true;
        pointerEvent.pressPosition = pointerEvent.position;
        pointerEvent.pointerPressRaycast = pointerEvent.pointerCurrentRaycast;
        // Comes before the down event, so an object that selects itself in its down handler keeps
        // the selection.
        DeselectIfSelectionChanged(currentOverGo.get(), pointerEvent);
        if (pointerEvent.pointerEnter != currentOverGo) {
            // A press in the frame the pointer arrived: enter comes first.
            HandlePointerExitAndEnter(pointerEvent, currentOverGo.get());
            pointerEvent.pointerEnter = currentOverGo;
        }
        Ref<GameObject> newPressed =
            ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(currentOverGo.get(), pointerEvent, ExecuteEvents::pointerDownHandler);
        // A handler may have disabled the module and cleared the records; going on would start a
        // press nobody finishes.
        if (!Live()) return;
        // Nothing took the press: the click still goes to a click handler.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo.get());
        float time = Time::unscaledTime();
        // Has to precede SetPointerPress, which overwrites lastPress. With the default 0.3 s,
        // presses on one object at 1.0 and 1.2 count 1 and 2, and a third at 1.6 starts again at
        // 1.
        if (newPressed && newPressed == pointerEvent.lastPress) {
            float diff = time - pointerEvent.clickTime;
            pointerEvent.clickCount = diff < doubleClickTime ? pointerEvent.clickCount + 1 : 1;
        } else {
            pointerEvent.clickCount = 1;
        }
        SetPointerPress(pointerEvent, newPressed.get());
        pointerEvent.rawPointerPress = currentOverGo;
        pointerEvent.clickTime = time;
        // Looked up apart from the press, so the two can differ: a button takes the press while a
        // parent that scrolls takes the drag.
        pointerEvent.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo.get());
        // Gives the drag target the chance to switch off useDragThreshold before any movement, as
        // Slider does.
        if (pointerEvent.pointerDrag)
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(pointerEvent.pointerDrag.get(), pointerEvent,
                                                                   ExecuteEvents::initializePotentialDrag);
        if (!Live()) return;
    }
    if (released) ReleasePointer(pointerEvent, currentOverGo.get(), touch);
}

void StandaloneInputModule::ReleasePointer(PointerEventData& pointerEvent, GameObject* currentOverGoRaw, bool touch) {
    Ref<GameObject> currentOverGo = currentOverGoRaw;
    // Up goes to the object that took the press, wherever the pointer is now.
    ExecuteEvents::Execute<IPointerUpHandler>(pointerEvent.pointerPress.get(), pointerEvent, ExecuteEvents::pointerUpHandler);
    // A click needs the press and the release to resolve to the same handler: pressing one button
    // and releasing over another clicks neither.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo.get());
    if (pointerEvent.pointerPress && pointerEvent.pointerPress.get() == clickHandler && pointerEvent.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pointerEvent.pointerPress.get(), pointerEvent, ExecuteEvents::pointerClickHandler);
    else if (pointerEvent.pointerDrag && pointerEvent.dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOverGo.get(), pointerEvent, ExecuteEvents::dropHandler);
    pointerEvent.eligibleForClick = false;
    // Moves the pressed object into lastPress, where the next press looks for a repeat.
    SetPointerPress(pointerEvent, nullptr);
    pointerEvent.rawPointerPress = nullptr;
    // Runs after the drop and before dragging and pointerDrag are reset, so the end-drag handler
    // still sees the drag in its event data.
    if (pointerEvent.pointerDrag && pointerEvent.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(pointerEvent.pointerDrag.get(), pointerEvent, ExecuteEvents::endDragHandler);
    pointerEvent.dragging = false;
    pointerEvent.pointerDrag = nullptr;
    if (touch) {
        // A lifted finger is over nothing.
        HandlePointerExitAndEnter(pointerEvent, nullptr);
    } else if (currentOverGo != pointerEvent.pointerEnter) {
        // Exits completely first, then enters the object under the release.
        HandlePointerExitAndEnter(pointerEvent, nullptr);
        HandlePointerExitAndEnter(pointerEvent, currentOverGo.get());
    }
}

void StandaloneInputModule::ProcessMove(PointerEventData& pointerEvent) {
    HandlePointerExitAndEnter(pointerEvent, pointerEvent.pointerCurrentRaycast.gameObject.get());
}

void StandaloneInputModule::ProcessDrag(PointerEventData& pointerEvent) {
    // A still pointer sends no drag events, even while a drag is under way.
    if (!pointerEvent.IsPointerMoving() || !pointerEvent.pointerDrag) return;
    EventSystem* system = eventSystem();
    float threshold = system ? static_cast<float>(system->pixelDragThreshold) : 10.0f;
    if (!pointerEvent.dragging) {
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 36 + 64
        // = 100 and just starts the drag.
        bool start = !pointerEvent.useDragThreshold || (pointerEvent.pressPosition - pointerEvent.position).sqrMagnitude() >= threshold * threshold;
        if (start) {
            ExecuteEvents::Execute<IBeginDragHandler>(pointerEvent.pointerDrag.get(), pointerEvent, ExecuteEvents::beginDragHandler);
            pointerEvent.dragging = true;
        }
    }
    // pointerDrag is tested again because the begin-drag handler may have cleared it or destroyed
    // the object. When one object takes both press and drag, the press is kept and the release can
    // still click.
    if (pointerEvent.dragging && pointerEvent.pointerDrag) {
        // A drag is no click: the pressed object lets go.
        if (pointerEvent.pointerPress != pointerEvent.pointerDrag) {
            ExecuteEvents::Execute<IPointerUpHandler>(pointerEvent.pointerPress.get(), pointerEvent, ExecuteEvents::pointerUpHandler);
            pointerEvent.eligibleForClick = false;
            SetPointerPress(pointerEvent, nullptr);
            pointerEvent.rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute<IDragHandler>(pointerEvent.pointerDrag.get(), pointerEvent, ExecuteEvents::dragHandler);
    }
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject() {
    EventSystem* system = eventSystem();
    if (!system || !system->currentSelectedGameObject()) return false;
    BaseEventData& data = GetBaseEventData();
    ExecuteEvents::Execute<IUpdateSelectedHandler>(system->currentSelectedGameObject(), data, ExecuteEvents::updateSelectedHandler);
    return data.used();
}

bool StandaloneInputModule::SendMoveEventToSelectedObject() {
    EventSystem* system = eventSystem();
    float time = Time::unscaledTime();
    Vector2 movement = RawMoveVector();
    if (Mathf::Approximately(movement.x, 0.0f) && Mathf::Approximately(movement.y, 0.0f)) {
        // Letting go of the arrows ends the run, so the next move counts as a first one.
        consecutiveMoveCount_ = 0;
        return false;
    }
    // Positive for directions less than 90 degrees apart: Right to Right+Up gives 1, Right to Up
    // gives 0.
    bool similarDir = Vector2::Dot(movement, lastMoveVector_) > 0;
    bool allow = MoveKeyDown();
    if (!allow) {
        // With the defaults, a held arrow moves at once, again after 0.5 s, and then about every
        // 0.1 s, because the count has passed 1 and the rate takes over.
        if (similarDir && consecutiveMoveCount_ == 1) allow = time > prevActionTime_ + repeatDelay;
        else allow = time > prevActionTime_ + 1.0f / inputActionsPerSecond;
    }
    if (!allow) return false;
    AxisEventData& axis = GetAxisEventData(movement.x, movement.y, 0.6f);
    if (axis.moveDir != MoveDirection::None) {
        if (system && system->currentSelectedGameObject())
            ExecuteEvents::Execute<IMoveHandler>(system->currentSelectedGameObject(), axis, ExecuteEvents::moveHandler);
        // Resetting before the increment makes a new direction count as move 1, so it waits for
        // the full repeatDelay again.
        if (!similarDir) consecutiveMoveCount_ = 0;
        ++consecutiveMoveCount_;
        // Time and direction advance even when nothing is selected, so the repeat rhythm does not
        // depend on the selection.
        prevActionTime_ = time;
        lastMoveVector_ = movement;
    } else {
        consecutiveMoveCount_ = 0;
    }
    return axis.used();
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject() {
    EventSystem* system = eventSystem();
    if (!system || !system->currentSelectedGameObject()) return false;
    BaseEventData& data = GetBaseEventData();
    if (SubmitDown()) ExecuteEvents::Execute<ISubmitHandler>(system->currentSelectedGameObject(), data, ExecuteEvents::submitHandler);
    // The selection is read again because the submit handler may have cleared it.
    if (Input::GetKeyDown(KeyCode::Escape) && system->currentSelectedGameObject())
        ExecuteEvents::Execute<ICancelHandler>(system->currentSelectedGameObject(), data, ExecuteEvents::cancelHandler);
    return data.used();
}

} // namespace Zemble::EventSystems
