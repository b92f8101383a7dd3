#pragma once
// One pooled "DrawSkybox" buffer drawing a mesh with the identity matrix, executed at once.
namespace Zemble {
class Material;
class Mesh;
}
namespace Vesk::Rendering::SRP {
class ISkybox;
class PipelineContext;
}

namespace Vesk::Rendering::Environment {

class SkyDraw {
public:
    static void DrawDome(SRP::PipelineContext& context, Zemble::Mesh* mesh, Zemble::Material* material);
    // Clears the pipeline's registered sky only when it is still `sky` (another sky enabled
    // since keeps its registration).
    static void Unregister(SRP::ISkybox* sky);
};

} // namespace Vesk::Rendering::Environment
