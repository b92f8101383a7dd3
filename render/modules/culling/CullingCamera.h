#pragma once
// Which camera culls for the camera being drawn: the scene view culls with the main camera
// while the game plays and a main camera exists, so it shows what the player sees. Patches,
// details, clusters and scene LODs share this rule.
namespace Zemble {
class Camera;
}

namespace Vesk::Rendering::SRP {
class PipelineContext;
}

namespace Vesk::Rendering::SRP::Culling {

class CullingCamera {
public:
    static bool UsesMainCamera(const PipelineContext& context);
    // The main camera when UsesMainCamera, else the context's camera (may be null).
    static Zemble::Camera* Get(const PipelineContext& context);
};

} // namespace Vesk::Rendering::SRP::Culling
