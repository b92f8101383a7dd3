#pragma once
// Raises its event on the release of a press made on its object. A control on the object that is not interactable keeps it quiet.
#include <memory>
#include <string>

#include "framework/ui/binding/UIEventBind.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Selectable.h"

namespace Takrel {

class UIEventBindPressUp : public UIEventBind, public Zemble::EventSystems::IPointerUpHandler {
    ZEMBLE_COMPONENT(UIEventBindPressUp, UIEventBind)
public:
    void OnPointerUp(Zemble::EventSystems::PointerEventData& eventData) override;
    const std::shared_ptr<Signal>& ClickSignal() { return Resolve(clickSignal, eventName); }

    std::string eventName;

protected:
    void Awake() override;

private:
    Zemble::Ref<Zemble::UI::Selectable> selectable;
    std::shared_ptr<Signal> clickSignal;
};

} // namespace Takrel
