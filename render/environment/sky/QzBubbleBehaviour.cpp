/*
 * Moves the bubble up each frame, lets it shed at most one small bubble in that frame, then checks
 * whether it has passed the water level. Start must run first, since it sets the spawn limit and
 * caches the template's component.
 */
#include "render/environment/sky/QzBubbleBehaviour.h"

#include "platform/engine/core/Object.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Random.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::Environment::QzBubbleBehaviour, ZEMBLE_FIELD(averageUpdrift),
                          ZEMBLE_FIELD(waterLevel), ZEMBLE_FIELD(smallBubble))

namespace Vesk::Rendering::Environment {

void QzBubbleBehaviour::Start() {
    spawnLimit = Zemble::Random::Range(1, 2);
    spawnedCount = 0;
    smallBubbleComponent = smallBubble ? smallBubble->GetComponent<QzSmallBubbleBehaviour>() : nullptr;
}

void QzBubbleBehaviour::Update() {
    // World space keeps the rise vertical however the bubble is rotated, and deltaTime makes the
    // speed independent of the frame rate.
    transform()->Translate(Zemble::Vector3::up * (Zemble::Time::deltaTime() * averageUpdrift), Zemble::Space::World);
    SpawnSmallBubble();
    if (transform()->position().y > waterLevel) Zemble::Object::Destroy(gameObject());
}

void QzBubbleBehaviour::SpawnSmallBubble() {
    // The count may pass the limit by one: a limit of 1 spawns at counts 0 and 1, so two bubbles
    // over two frames.
    if (spawnLimit < spawnedCount) return;
    // No template (or one without its component): nothing to shed.
    if (!smallBubble || !smallBubbleComponent) return;
    // The values are written to the template itself before it is cloned, so the copy starts with
    // them.
    smallBubble->transform()->SetLocalScale(transform()->localScale() * Zemble::Random::Range(0.05f, 0.2f));
    smallBubbleComponent->averageUpdrift = averageUpdrift * 0.5f;
    smallBubbleComponent->waterLevel = waterLevel;
    const Zemble::Vector3 p = transform()->position();
    const float r1 = Zemble::Random::Range(-0.1f, 0.1f);
    const float r2 = Zemble::Random::Range(0.01f, 1.0f);
    const float r3 = Zemble::Random::Range(-0.1f, 0.1f);
    auto* copy = static_cast<Zemble::GameObject*>(Zemble::Object::Instantiate(smallBubble.get()));
    copy->transform()->SetPositionAndRotation(Zemble::Vector3(p.x + r1, p.y - r2, p.z + r3), Zemble::Quaternion::identity);
    // The copy becomes a sibling, not a child, so it neither moves with this bubble nor disappears
    // with it; true keeps the world position just set.
    copy->transform()->SetParent(transform()->parent(), true);
    ++spawnedCount;
}

} // namespace Vesk::Rendering::Environment
