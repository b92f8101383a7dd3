#pragma once
// The scene mirrored about a plane into a texture, before the camera's own early draw pass,
// for water and mirror shaders: the object draws of RenderObjects with the mirrored view, an
// oblique near plane lifted clipPlaneOffset above the plane, inverted culling and a cull of
// its own. The camera's matrices, its culling matrix and the context's culling results are
// given back before it returns.
#include <optional>
#include <string_view>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/RenderTargetIdentifier.h"
#include "render/environment/features/RenderObjects.h"
#include "render/pipeline/settings/PipelineEnums.h"
#include "render/pipeline/frame/RenderTargetHandle.h"

namespace Zemble {
class Camera;
}

namespace Vesk::Rendering::SRP {

class Reflection : public RenderObjects {
public:
    Reflection();

    RenderTargetHandle rtHandle;
    float clipPlaneOffset = 0.07f;
    AttributeFlag attributeFlag = AttributeFlag::None;
    // Its up vector is the plane normal, its position a point of the plane.
    Zemble::Ref<Zemble::Transform> reflectionPlane;
    RtDimensionSize rtDimensionSize = RtDimensionSize::Full;
    // When set, the reflection goes here instead of "_ReflectTexture".
    std::optional<Zemble::RenderTargetIdentifier> renderTarget;
    bool useCustomShaderTag = false;

    void SetReflectionPlane(Zemble::Transform* plane, float offset);
    // Only this tag is drawn, only opaque objects, without per-object data.
    void SetShaderTag(std::string_view tagName);

    using RenderObjects::Execute;
    void Execute(PassEvent passEvent, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return attributeFlag; }

    void DrawOpaque(PipelineContext& context) override;
    void DrawTransparent(PipelineContext& context) override;

    // The mirror about the plane through `point` with unit normal `normal` (its own inverse).
    static Zemble::Matrix4x4 CalculateReflectionMatrix(const Zemble::Vector3& normal, const Zemble::Vector3& point);
    // The mirrored view and its oblique projection for the camera; false without a plane.
    bool CalculateReflectionMatrices(const Zemble::Camera& camera, Zemble::Matrix4x4& view, Zemble::Matrix4x4& projection) const;

private:
    // The last matrices and everything they were made from, compared bit for bit: the camera
    // and the plane mostly stay still between frames, and each making takes two inverses.
    struct KeptMatrices {
        bool valid = false;
        Zemble::Vector3 normal, point;
        float offset = 0.0f;
        Zemble::Matrix4x4 worldToCamera, cameraProjection;
        Zemble::Matrix4x4 view, projection;
    };
    mutable KeptMatrices kept_;
};

} // namespace Vesk::Rendering::SRP
