#include "ui/UIRaycastPass.h"

#include <vector>

#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/EventData.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/RaycastResult.h"

using namespace Zemble::EventSystems;

void UIRaycastPass::OnPointerDown(PointerEventData& e) { Pass(e, Kind::Down); }
void UIRaycastPass::OnPointerUp(PointerEventData& e) { Pass(e, Kind::Up); }
void UIRaycastPass::OnPointerClick(PointerEventData& e) { Pass(e, Kind::Click); }

void UIRaycastPass::Pass(PointerEventData& e, Kind kind) {
    if (passing_) return;
    EventSystem* system = EventSystem::current();
    if (!system) return;
    Zemble::AliveCheck alive(this);
    // A handler below that dismissed this element (destroyed it or took it off screen) ends
    // the pass: nothing more is handed over, and a destroyed element's flag is left alone.
    auto dismissed = [&] { return !alive || !isActiveAndEnabled(); };
    passing_ = true;
    std::vector<RaycastResult> hits;
    system->RaycastAll(e, hits);
    Zemble::GameObject* over = e.pointerCurrentRaycast.gameObject.get();
    Zemble::GameObject* self = gameObject();
    for (const RaycastResult& hit : hits) {
        Zemble::GameObject* go = hit.gameObject.get();
        if (!go || go == over || go == self) continue;
        // Another pass element already passing this event: going back to it would only stop
        // the event there.
        if (auto* pass = go->GetComponent<UIRaycastPass>(); pass && pass->passing_) continue;
        bool handled = false;
        switch (kind) {
            case Kind::Down: handled = ExecuteEvents::Execute(go, e, ExecuteEvents::pointerDownHandler); break;
            case Kind::Up: handled = ExecuteEvents::Execute(go, e, ExecuteEvents::pointerUpHandler); break;
            case Kind::Click:
                handled = ExecuteEvents::Execute(go, e, ExecuteEvents::submitHandler);
                if (dismissed()) break;
                // The submit handler may have destroyed the element it ran on.
                if (Zemble::GameObject* still = hit.gameObject.get())
                    handled = ExecuteEvents::Execute(still, e, ExecuteEvents::pointerClickHandler) || handled;
                break;
        }
        if (handled || dismissed()) break;
    }
    if (alive) passing_ = false;
}

ZEMBLE_REGISTER_COMPONENT(UIRaycastPass)
