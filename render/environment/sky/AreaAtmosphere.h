/*
 * Holds the fog values of one area and offers them through the IVerticalFogArea getters, which
 * return the current fields, so a change made while the area is registered is seen at the next
 * read. The trigger callbacks decide when the area is registered with verticalFog.
 */
#pragma once
// A trigger volume whose fog the camera's vertical fog blends to while anything is inside.
#include <optional>

#include "render/materials/IVerticalFogArea.h"
#include "render/materials/VerticalFog.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Vesk::Rendering::Environment {

class AreaAtmosphere : public Zemble::ScriptBehaviour, public Takrel::IVerticalFogArea {
    ZEMBLE_COMPONENT(AreaAtmosphere, Zemble::ScriptBehaviour)
public:
    // Serialised.
    Zemble::Ref<Takrel::VerticalFog> verticalFog;
    Zemble::Color vfogColor_{0.35f, 0.35f, 0.65f, 1};
    float vfogDensity_ = 0.5f;
    float vfogStartHeight_ = 0;
    float vfogEndHeight_ = -5;
    float transmitTime_ = 0.5f;

    // Counts colliders, not objects: an object with two colliders that both raise the trigger
    // counts twice.
    int insideCount = 0;
    // Holds a value only while the area is registered, which is how exit and destruction know
    // whether there is anything to remove.
    std::optional<Takrel::VerticalFog::AreaNode> areaNode;

    Zemble::Color vfogColor() const override { return vfogColor_; }
    float vfogDensity() const override { return vfogDensity_; }
    float vfogStartHeight() const override { return vfogStartHeight_; }
    float vfogEndHeight() const override { return vfogEndHeight_; }
    float transmitTime() const override { return transmitTime_; }

    void OnTriggerEnter(Zemble::Collider* other) override;
    void OnTriggerExit(Zemble::Collider* other) override;

protected:
    void Start() override;
    void OnDestroy() override;
};

} // namespace Vesk::Rendering::Environment
