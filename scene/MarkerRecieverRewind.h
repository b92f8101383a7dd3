#pragma once
// Sends the playing sequence back to the first marker of its marker track whenever a marker
// notifies it, looping the part between.
#include "platform/engine/animation/Playable.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class MarkerRecieverRewind : public Zemble::ScriptBehaviour, public Zemble::INotificationReceiver {
    ZEMBLE_COMPONENT(MarkerRecieverRewind, Zemble::ScriptBehaviour)
public:
    void OnNotify(Zemble::Playable origin, Zemble::Marker* notification, Zemble::Object* context) override;
};

} // namespace Takrel
