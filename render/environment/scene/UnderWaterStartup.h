#pragma once
// An underwater area: the full-screen underwater look for the main camera while enabled and,
// when asked, rising bubbles around this object: a quick burst over a wide area, then a slow
// trickle near the centre, at most one bubble a frame.
#include <cstdint>
#include <memory>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "render/environment/features/UnderWater.h"
#include "render/environment/sky/QzBubbleBehaviour.h"

namespace Vesk::Rendering {

class UnderWaterStartup : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UnderWaterStartup, Zemble::ScriptBehaviour)
public:
    // Serialised.
    Zemble::Ref<Zemble::Material> material;
    int32_t maximumBubbleCount = 10;
    bool spawnBubbles = false;
    Zemble::Ref<Zemble::GameObject> bubble;  // the template
    float waterLevel = 0;

    SRP::UnderWater* underWaterFeature() const { return underWaterFeature_.get(); }
    Zemble::GameObject* bubbleContainer() const { return bubbleContainer_.get(); }
    int32_t burstCount() const { return burstCount_; }
    int32_t spawnedCount() const { return spawnedCount_; }
    float timer() const { return timer_; }
    float nextSpawnTime() const { return nextSpawnTime_; }

protected:
    // Made once the serialised fields are in place.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void TrySpawn();

    std::unique_ptr<SRP::UnderWater> underWaterFeature_;
    Zemble::Ref<Environment::QzBubbleBehaviour> bubbleBehaviour_;
    float timer_ = 0;
    float nextSpawnTime_ = 0;
    int32_t burstCount_ = 0;
    int32_t spawnedCount_ = 0;
    Zemble::Ref<Zemble::GameObject> bubbleContainer_;
};

} // namespace Vesk::Rendering
