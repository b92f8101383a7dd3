#pragma once
// Brings a pressed element to the front of its siblings while the pointer is on it.
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/UIBehaviour.h"

class PressActivator : public Zemble::EventSystems::UIBehaviour,
                       public Zemble::EventSystems::IPointerDownHandler,
                       public Zemble::EventSystems::IPointerUpHandler,
                       public Zemble::EventSystems::IPointerEnterHandler,
                       public Zemble::EventSystems::IPointerExitHandler {
    ZEMBLE_COMPONENT(PressActivator, Zemble::EventSystems::UIBehaviour)
public:
    void OnPointerDown(Zemble::EventSystems::PointerEventData& eventData) override;
    void OnPointerUp(Zemble::EventSystems::PointerEventData& eventData) override;
    void OnPointerEnter(Zemble::EventSystems::PointerEventData& eventData) override;
    void OnPointerExit(Zemble::EventSystems::PointerEventData& eventData) override;
    bool pressed() const { return pressed_; }

    // The sibling count of the parent, taken on start when 0.
    int topIndex = 0;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void ToFront();
    void Home();
    bool pressed_ = false;
    int homeIndex_ = 0;
};
