#pragma once
// ParticleSystemRenderer: how a particle system's particles are drawn: as camera-facing
// billboards, stretched, or as a mesh. Particles are not simulated here, so it draws
// nothing of its own: culling, sorting and materials treat it like any renderer (with the
// local bounds given to it), and the mesh of the Mesh mode is what it reports.
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/Renderer.h"

namespace Zemble {

enum class ParticleSystemRenderMode { Billboard = 0, Stretch = 1, HorizontalBillboard = 2, VerticalBillboard = 3, Mesh = 4, None = 5 };
enum class ParticleSystemSortMode { None = 0, Distance = 1, OldestInFront = 2, YoungestInFront = 3 };

class ParticleSystemRenderer : public Renderer {
    ZEMBLE_COMPONENT(ParticleSystemRenderer, Renderer)
public:
    ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
    ParticleSystemSortMode sortMode = ParticleSystemSortMode::None;
    Ref<Mesh> mesh;
    float sortingFudge = 0.0f;
    float minParticleSize = 0.0f;
    float maxParticleSize = 0.5f;
    float lengthScale = 2.0f;
    float velocityScale = 0.0f;
    Ref<Material> trailMaterial;

    Mesh* drawnMesh() const override { return renderMode == ParticleSystemRenderMode::Mesh ? mesh.get() : nullptr; }
};

} // namespace Zemble
