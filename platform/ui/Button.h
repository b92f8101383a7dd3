#pragma once
// Button: raises onClick on a left click, or on submit while selected (then shows the pressed
// look for one fade before going back).
#include "platform/engine/core/Coroutine.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Zemble::UI {

class Button : public Selectable, public EventSystems::IPointerClickHandler, public EventSystems::ISubmitHandler {
    ZEMBLE_COMPONENT(Button, Selectable)
public:
    using ButtonClickedEvent = Events::UIEvent<>;
    ButtonClickedEvent onClick;

    void OnPointerClick(EventSystems::PointerEventData& eventData) override;
    void OnSubmit(EventSystems::BaseEventData& eventData) override;

private:
    void Press();
    static Coroutine FinishSubmit(Ref<Button> button, float fade);
};

} // namespace Zemble::UI
