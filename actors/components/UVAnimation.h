#pragma once
// Flipbook animation on the material of its object's renderer: the frame index follows
// frameOverTime over each cycle, in physics steps, and is written to the material as a row
// and column of the tiles grid.
#include <cstdint>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/Renderer.h"

namespace Takrel {

class UVAnimation : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UVAnimation, Zemble::ScriptBehaviour)
public:
    static constexpr const char* kKeyword = "ENABLE_FRAME_ANIM";

    // frameOverTime becomes the linear curve from (0, 0) to (1, tiles.x * tiles.y).
    void UpdateFrameOverTimeCurve();

    Zemble::Ref<Zemble::Material> material;
    Zemble::Vector2 tiles{1.0f, 1.0f};
    Zemble::Vector4 frameControl{1.0f, 1.0f, 1.0f, 1.0f};
    Zemble::Vector4 currentFrame;
    // No keys: missing (the default is made on enable).
    Zemble::AnimationCurve frameOverTime;
    std::int32_t cycles = 1;
    std::int32_t cycleCount = 0;
    float duration = 1.0f;
    float cycleTime = 0.0f;
    float cycleDuration = 0.0f;
    bool finished = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    Zemble::Ref<Zemble::Renderer> renderer_;
};

} // namespace Takrel
