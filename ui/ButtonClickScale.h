/*
 * Declares a component whose pointer handlers start a tween that Update advances, with tween_ as
 * the state they share.
 */
#pragma once
// Shrinks a button while it is pressed (to ClickDownScale) and brings it back on release.
#include <memory>

#include "platform/ui/EventInterfaces.h"
#include "platform/ui/UIBehaviour.h"

namespace Twine::Tweening {
class FloatTweenRunner;
}

class ButtonClickScale : public Zemble::EventSystems::UIBehaviour,
                         public Zemble::EventSystems::IPointerDownHandler,
                         public Zemble::EventSystems::IPointerUpHandler {
    ZEMBLE_COMPONENT(ButtonClickScale, Zemble::EventSystems::UIBehaviour)
public:
    static constexpr float kTweenTime = 0.05f;

    void OnPointerDown(Zemble::EventSystems::PointerEventData& eventData) override;
    void OnPointerUp(Zemble::EventSystems::PointerEventData& eventData) override;

    // Rest scale, written to all three axes on disable as well as tweened to on release.
    float ClickUpScale = 1;
    float ClickDownScale = 0.9f;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void ScaleTo(float scale);
    // Null until the first scaling and again after OnDisable; a finished tween can remain here,
    // hence the IsActive check in Update.
    std::shared_ptr<Twine::Tweening::FloatTweenRunner> tween_;
};
