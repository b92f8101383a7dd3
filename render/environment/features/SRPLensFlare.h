#pragma once
// The lens flare of one bright light: projected to the screen, tested for being on screen, in
// front and unhidden, faded in and out, and drawn as textured quads along the line from the
// light through the screen centre.
#include <vector>

#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/render/MaterialPropertyBlock.h"
#include "render/environment/features/FlareLightData.h"
#include "render/pipeline/frame/IFeature.h"

namespace Vesk::Rendering::SRP {

class SRPLensFlare : public IFeature {
public:
    SRPLensFlare();
    ~SRPLensFlare() override;

    void SetLight(Zemble::Transform* lightTransform, const FlareLightData* lightData);
    void Execute(PassEvent passEvent, PipelineContext& context) override;
    void Execute(ProcessStep, PipelineContext&) final {}
    bool TakesSteps() const final { return false; }
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::None; }

    bool IsVisible(PipelineContext& context) const;
    void UpdateFlare(PipelineContext& context);
    void DrawFlare(PipelineContext& context);

    Zemble::Ref<Zemble::Transform> lightTransform;
    const FlareLightData* lightData = nullptr;
    float fadeTime = 0.1f;
    Zemble::Vector2 screenCenter;
    Zemble::Vector3 screenPosition;
    float fade = 0;
    int fadeState = 1;  // 1 fading in, 2 fading out, 3 hidden
    Zemble::MaterialPropertyBlock properties;
    Zemble::Ref<Zemble::Mesh> mesh;

private:
    Zemble::Vector3 LightPoint() const;
    std::vector<Zemble::Vector3> vertices_;
    std::vector<Zemble::Vector2> uvs_;
    std::vector<Zemble::Color> colors_;
    std::vector<int> triangles_;
};

} // namespace Vesk::Rendering::SRP
