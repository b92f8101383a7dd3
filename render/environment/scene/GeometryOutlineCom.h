#pragma once
// An outline around a skinned character drawn by a geometry shader: each run bakes the current
// pose, uploads positions, normals, texture coordinates, colours and the precomputed edge
// records, and draws one point per edge, which the shader expands into border, silhouette and
// crease lines. Registered for the main camera after the opaques, on devices with geometry
// shaders only; invisible characters cost nothing.
#include <optional>
#include <vector>

#include "platform/engine/assets/ComputeBuffer.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "render/environment/scene/DegradedRectangle.h"
#include "render/pipeline/frame/IFeature.h"

namespace Vesk::Rendering {

class GeometryOutlineCom : public Zemble::ScriptBehaviour, public SRP::IFeature {
    ZEMBLE_COMPONENT(GeometryOutlineCom, Zemble::ScriptBehaviour)
public:
    static constexpr const char* kShaderName = "QzSRP/Standard/QzToonGeometryOutline";

    // Serialised.
    bool enableBorder = true;
    bool enableSilhouette = true;
    bool enableCrease = true;
    Zemble::Color outlineColor = Zemble::Color::black;
    float outlineWidth = 0.01f;
    bool outlineWidthVC = false;
    float normalBias = 0.0f;
    float zOffset = 0.0f;
    int zTest = 4;  // less or equal
    std::optional<std::vector<DegradedRectangle>> bakedDegradedRectangles;

    void Execute(SRP::ProcessStep, SRP::PipelineContext&) final {}
    bool TakesSteps() const final { return false; }
    void Execute(SRP::PassEvent passEvent, SRP::PipelineContext& context) override;
    SRP::AttributeFlag GetAttributeFlag(SRP::PipelineContext&) override { return SRP::AttributeFlag::None; }

    void Initialize();
    void UpdateBuffers();

    Zemble::Material* outlineMaterial() const { return outlineMaterial_.get(); }
    Zemble::ComputeBuffer* vertices() const { return vertices_.get(); }
    Zemble::ComputeBuffer* normals() const { return normals_.get(); }
    Zemble::ComputeBuffer* uvs() const { return uvs_.get(); }
    Zemble::ComputeBuffer* colors() const { return colors_.get(); }
    Zemble::ComputeBuffer* degradedRectangles() const { return degradedRectangles_.get(); }
    bool isVisible() const { return isVisible_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnBecameVisible() override { isVisible_ = true; }
    void OnBecameInvisible() override { isVisible_ = false; }

private:
    // Makes the buffer again when missing or of another element count; none for no elements.
    static Zemble::ComputeBuffer* Fit(Zemble::Ref<Zemble::ComputeBuffer>& buffer, int count, int stride);
    void ReleaseBuffers();

    Zemble::Ref<Zemble::Material> outlineMaterial_;
    Zemble::Ref<Zemble::SkinnedMeshRenderer> skinnedRenderer_;
    Zemble::Ref<Zemble::Mesh> bakedMesh_;
    Zemble::Ref<Zemble::ComputeBuffer> vertices_, normals_, uvs_, colors_, degradedRectangles_;
    bool isVisible_ = true;
};

} // namespace Vesk::Rendering
