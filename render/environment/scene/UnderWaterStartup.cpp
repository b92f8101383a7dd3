/*
 * Registers an underwater feature while enabled and spawns bubble copies from Update. Awake
 * creates the feature once and draws the size of the opening burst. Update advances a private
 * clock, and TrySpawn compares it with the time of the next bubble. Clock and counters are not
 * reset on disable, so spawning resumes where it stopped.
 */
#include "render/environment/scene/UnderWaterStartup.h"

#include "platform/engine/core/Object.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Random.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Features.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::UnderWaterStartup, ZEMBLE_FIELD(material), ZEMBLE_FIELD(maximumBubbleCount),
                          ZEMBLE_FIELD(spawnBubbles), ZEMBLE_FIELD(bubble), ZEMBLE_FIELD(waterLevel))

namespace Vesk::Rendering {

void UnderWaterStartup::Awake() {
    if (underWaterFeature_) return;
    underWaterFeature_ = std::make_unique<SRP::UnderWater>(material.get());
    if (bubble) bubbleBehaviour_ = bubble->GetComponent<Environment::QzBubbleBehaviour>();
    // With the default maximum of 10, the burst size is drawn between 5 and 10.
    burstCount_ = Zemble::Random::Range(maximumBubbleCount / 2, maximumBubbleCount);
}

void UnderWaterStartup::OnEnable() {
    Awake();
    SRP::Features::Instance().AddFeature(underWaterFeature_.get(), SRP::Cameras::GetMainCamera(),
                                         SRP::PassEvent::AfterRenderingTransparents, true);
}

void UnderWaterStartup::OnDisable() {
    if (underWaterFeature_) SRP::Features::Instance().RemoveFeature(underWaterFeature_.get());
}

void UnderWaterStartup::OnDestroy() {
    OnDisable();
    underWaterFeature_.reset();
}

void UnderWaterStartup::Update() {
    if (!spawnBubbles) return;
    // Has to exist before TrySpawn, which parents each bubble to it.
    if (!bubbleContainer_) bubbleContainer_ = Zemble::GameObject::Create("Bubble Container");
    timer_ += Zemble::Time::deltaTime();
    TrySpawn();
}

void UnderWaterStartup::TrySpawn() {
    // Both values are running totals. If a bubble was due at 0.04 and the next gap is 0.03, the
    // next is due at 0.07. After a long frame, the following frames catch up one bubble at a time.
    if (timer_ <= nextSpawnTime_) return;
    // Without a template there is nothing to copy.
    if (!bubble) return;
    const float s = Zemble::Random::Range(0.0f, 0.06f);
    if (bubbleBehaviour_) {
        bubbleBehaviour_->waterLevel = waterLevel;
        bubbleBehaviour_->averageUpdrift = 1.0f + Zemble::Random::Range(-0.3f, 0.3f);
    }
    Zemble::Transform* templateTransform = bubble->transform();
    // The template itself is enlarged so that the copy made below takes the size: 0.06 plus an s
    // of 0.03 gives 0.09.
    templateTransform->SetLocalScale(templateTransform->localScale() + Zemble::Vector3(s, s, s));

    const Zemble::Vector3 centre = transform()->position();
    if (spawnedCount_ < burstCount_) {
        const float x = Zemble::Random::Range(-3.0f, 3.0f);
        const float z = Zemble::Random::Range(-3.0f, 3.0f);
        Zemble::Object::Instantiate(bubble.get(), centre + Zemble::Vector3(x, -0.4f, z), Zemble::Quaternion::identity,
                                    bubbleContainer_->transform());
        nextSpawnTime_ += Zemble::Random::Range(0.02f, 0.1f);
        // Counts burst bubbles only, so it stops at burstCount_ and the burst happens once per
        // component.
        ++spawnedCount_;
    } else {
        const float x = Zemble::Random::Range(-0.5f, 0.5f);
        const float z = Zemble::Random::Range(-0.5f, 0.5f);
        Zemble::Object::Instantiate(bubble.get(), centre + Zemble::Vector3(x, -0.4f, z), Zemble::Quaternion::identity,
                                    bubbleContainer_->transform());
        nextSpawnTime_ += Zemble::Random::Range(0.02f, 0.2f);
    }
    // Restores the base size; otherwise the random increases would add up from bubble to bubble.
    templateTransform->SetLocalScale(Zemble::Vector3(0.06f, 0.06f, 0.06f));
}

} // namespace Vesk::Rendering
