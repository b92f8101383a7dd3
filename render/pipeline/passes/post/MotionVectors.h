#pragma once
// A step that draws the opaque renderers' motion vectors into "_CameraMotionVectorsTexture" and
// publishes the sub-pixel jitter (an 8-sample Halton sequence) and last frame's jittered
// view-projection, for temporal anti-aliasing. It draws only once switched on, and only where
// the device has RG-half render textures.
#include <vector>

#include "platform/engine/assets/ShaderTagId.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector2.h"
#include "render/pipeline/frame/IExecute.h"
#include "render/pipeline/frame/RenderTargetHandle.h"

namespace Zemble {
class Camera;
}

namespace Vesk::Rendering::SRP {

class MotionVectors : public IExecute {
public:
    enum class DrawMode : int32_t { Off = 0, On = 1 };
    static constexpr int32_t kSampleCount = 8;

    MotionVectors();

    void Execute(ProcessStep step, PipelineContext& context) override;
    static Zemble::Matrix4x4 GetJitteredProjection(const Zemble::Camera& camera, const Zemble::Vector2& jitter);
    // The Halton sequence value of `index` (from 1) in `base`.
    static float Halton(int32_t index, int32_t base);

    DrawMode drawMode = DrawMode::Off;
    const Zemble::Vector2& jitter() const { return jitter_; }
    const Zemble::Vector2& previousJitter() const { return previousJitter_; }
    const Zemble::Matrix4x4& previousViewProjection() const { return previousViewProjection_; }
    int32_t sampleIndex() const { return sampleIndex_; }

private:
    std::vector<Zemble::ShaderTagId> motionVectorTags_;
    RenderTargetHandle motionVectorTexture_;
    Zemble::Matrix4x4 previousViewProjection_ = Zemble::Matrix4x4::identity;
    Zemble::Vector2 jitter_, previousJitter_;
    int32_t sampleIndex_ = 0;
};

} // namespace Vesk::Rendering::SRP
