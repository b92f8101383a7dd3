/*
 * Moves the object straight up in world space at a speed fixed in Start(), and destroys it once it
 * is above the water level.
 */
#include "render/environment/sky/QzSmallBubbleBehaviour.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Random.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::Environment::QzSmallBubbleBehaviour, ZEMBLE_FIELD(averageUpdrift),
                          ZEMBLE_FIELD(waterLevel))

namespace Vesk::Rendering::Environment {

void QzSmallBubbleBehaviour::Start() {
    // The offset stays within three quarters of the average, so a bubble never sinks or stalls
    // while the average is positive: an average of 2 gives speeds from 0.5 to 3.5.
    updriftOffset = Zemble::Random::Range(-0.75f * averageUpdrift, 0.75f * averageUpdrift);
}

void QzSmallBubbleBehaviour::Update() {
    transform()->Translate(Zemble::Vector3::up * (Zemble::Time::deltaTime() * (averageUpdrift + updriftOffset)),
                           Zemble::Space::World);
    if (transform()->position().y > waterLevel) Zemble::Object::Destroy(gameObject());
}

} // namespace Vesk::Rendering::Environment
