#pragma once
// BaseRaycaster: what finds objects under a screen point for the event system. Every enabled
// caster takes part in EventSystem::RaycastAll; they are kept in enable order.
#include <vector>

#include "platform/ui/EventData.h"
#include "platform/ui/UIBehaviour.h"

namespace Zemble {
class Camera;
}

namespace Zemble::EventSystems {

class BaseRaycaster : public UIBehaviour {
    ZEMBLE_COMPONENT(BaseRaycaster, UIBehaviour)
public:
    ~BaseRaycaster() override;
    // Appends what lies under eventData.position.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) = 0;
    // The camera the caster sees through (none: screen space).
    virtual Camera* eventCamera() const = 0;
    // Higher priorities sort in front across casters.
    virtual int sortOrderPriority() const;
    virtual int renderOrderPriority() const;
    // The outermost caster of this one's kind above it (itself when none).
    BaseRaycaster* rootRaycaster() const;

    // Every enabled caster, in enable order.
    static const std::vector<BaseRaycaster*>& GetRaycasters();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override { rootRaycaster_ = nullptr; }
    void OnCanvasHierarchyChanged() { rootRaycaster_ = nullptr; }

private:
    mutable Ref<BaseRaycaster> rootRaycaster_;
};

} // namespace Zemble::EventSystems
