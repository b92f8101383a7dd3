#pragma once
// Raises one event on a press on its object and another on the release, whatever the
// controls there say.
#include <memory>
#include <string>

#include "framework/ui/binding/UIEventBind.h"
#include "platform/ui/EventInterfaces.h"

namespace Takrel {

class UIEventBindTouch : public UIEventBind,
                         public Zemble::EventSystems::IPointerDownHandler,
                         public Zemble::EventSystems::IPointerUpHandler {
    ZEMBLE_COMPONENT(UIEventBindTouch, UIEventBind)
public:
    void OnPointerDown(Zemble::EventSystems::PointerEventData&) override { Raise(downSignal, downEventName); }
    void OnPointerUp(Zemble::EventSystems::PointerEventData&) override { Raise(upSignal, upEventName); }
    const std::shared_ptr<Signal>& UIDownEvent() { return Resolve(downSignal, downEventName); }
    const std::shared_ptr<Signal>& UIUpEvent() { return Resolve(upSignal, upEventName); }

    std::string downEventName;
    std::string upEventName;

private:
    std::shared_ptr<Signal> downSignal;
    std::shared_ptr<Signal> upSignal;
};

} // namespace Takrel
