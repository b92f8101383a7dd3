#pragma once
// Draws the objects inside an engine projector's frustum again with the projector's
// material, handing the material "_ProjectionMatrix", which maps world positions into the
// projector's texture space ([0, 1] across the frustum). The frustum shape is taken when the
// projector is set; its transform is read every frame.
#include <array>
#include <vector>

#include "platform/engine/assets/ShaderTagId.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Plane.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/CullingResults.h"
#include "platform/engine/render/Projector.h"
#include "render/pipeline/frame/IFeature.h"

namespace Vesk::Rendering::SRP {

class Projection : public IFeature {
public:
    using Corners = std::array<Zemble::Vector3, 8>;
    using Planes = std::array<Zemble::Plane, 6>;

    Zemble::Ref<Zemble::Projector> projector;
    std::vector<Zemble::ShaderTagId> shaderTagIdList;
    Zemble::Matrix4x4 projectionMatrix = Zemble::Matrix4x4::identity;
    Corners frustumCorners{};
    Corners worldCorners{};
    Planes frustumPlanes{};
    int projectionMatrixId;
    bool isDrawReceiver = true;
    bool isTransparentQueue = false;
    Zemble::Matrix4x4 localToWorld = Zemble::Matrix4x4::identity;

    Projection();
    void SetProjector(Zemble::Projector* value);
    void UpdateFrustum();
    void UpdateProjectionMatrix();

    void Execute(ProcessStep, PipelineContext&) final {}
    bool TakesSteps() const final { return false; }
    void Execute(PassEvent passEvent, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::None; }

    // Corners in projector space: near plane 0..3, far plane 4..7 (-x-y, -x+y, +x-y, +x+y).
    static Corners FrustumCorners(const Zemble::Projector& projector, bool orthographic);
    // The projector's position and rotation, unit scale.
    static Zemble::Matrix4x4 ProjectorLocalToWorld(const Zemble::Projector& projector);
    // Planes through the world corners, normals pointing inwards: left, right, bottom, top, near, far.
    static Planes PlanesOf(const Corners& world);
    static std::vector<Zemble::ShaderTagId> DefaultTags();
    // The context camera's culling set-up with the projector's planes and no options.
    static bool CullingParametersFor(PipelineContext& context, const Planes& planes, Zemble::CullingParameters& out);
    // Receivers of the projector's culling results drawn with the projector's material.
    static void DrawWithProjectorMaterial(PipelineContext& context, const Zemble::CullingResults& results,
                                          Zemble::Projector& projector, std::vector<Zemble::ShaderTagId>& tags,
                                          bool transparentQueue);

protected:
    // World corners and planes from the projector's current transform.
    void SetupCullingParameters();
    void DrawReceivers(PipelineContext& context, const Zemble::CullingResults& results);
};

} // namespace Vesk::Rendering::SRP
