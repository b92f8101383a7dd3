#pragma once
// A scene decoration switched off when far from the main camera (and, unless
// `onlyCullDistance`, when behind it). With an actor attachment on the object, culling switches
// that component off instead of deactivating the object (once that attachment is destroyed,
// the object is switched as one without it).
#include <cstdint>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

class CameraCullObj : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(CameraCullObj, Zemble::ScriptBehaviour)
public:
    // The actor attachment's registered component name.
    static constexpr const char* kAttachComponent = "GameObjectAttach";

    int32_t cullDistance = 50;
    bool onlyCullDistance = false;
    bool isCulled = false;
    // By handle: scripts destroy attachments while the object stays.
    Zemble::Ref<Zemble::Behaviour> attach;

    void RefreshCullStatus(bool enabled);
    void SetIsCulled(bool culled);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Apply(bool culled);
};
