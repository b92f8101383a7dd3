#include "actors/components/ListenTrigger.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Collider2D.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::ListenTrigger)

namespace Takrel {

void ListenTrigger::OnTriggerEnter2D(Zemble::Collider2D* other) {
    if (triggerenter && other) {
        auto callback = triggerenter;  // the script may replace it from inside
        callback(other->gameObject());
    }
}

} // namespace Takrel
