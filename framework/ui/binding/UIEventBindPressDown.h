#pragma once
// Raises its event on a press on its object. A control on the object that is not interactable keeps it quiet.
#include <memory>
#include <string>

#include "framework/ui/binding/UIEventBind.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Selectable.h"

namespace Takrel {

class UIEventBindPressDown : public UIEventBind, public Zemble::EventSystems::IPointerDownHandler {
    ZEMBLE_COMPONENT(UIEventBindPressDown, UIEventBind)
public:
    void OnPointerDown(Zemble::EventSystems::PointerEventData& eventData) override;
    const std::shared_ptr<Signal>& ClickSignal() { return Resolve(clickSignal, eventName); }

    std::string eventName;

protected:
    void Awake() override;

private:
    Zemble::Ref<Zemble::UI::Selectable> selectable;
    std::shared_ptr<Signal> clickSignal;
};

} // namespace Takrel
