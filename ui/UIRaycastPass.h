#pragma once
// Lets pointer down, up and click events fall through to the elements below this one: each is
// executed on the first element under the pointer (other than this one) that handles it.
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/UIBehaviour.h"

class UIRaycastPass : public Zemble::EventSystems::UIBehaviour,
                      public Zemble::EventSystems::IPointerDownHandler,
                      public Zemble::EventSystems::IPointerUpHandler,
                      public Zemble::EventSystems::IPointerClickHandler {
    ZEMBLE_COMPONENT(UIRaycastPass, Zemble::EventSystems::UIBehaviour)
public:
    void OnPointerDown(Zemble::EventSystems::PointerEventData& eventData) override;
    void OnPointerUp(Zemble::EventSystems::PointerEventData& eventData) override;
    void OnPointerClick(Zemble::EventSystems::PointerEventData& eventData) override;
    bool passing() const { return passing_; }

private:
    enum class Kind { Down, Up, Click };
    void Pass(Zemble::EventSystems::PointerEventData& eventData, Kind kind);
    bool passing_ = false;
};
