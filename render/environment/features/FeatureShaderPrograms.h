#pragma once
// The reference character shader of the tag-drawn features and the CPU programs behind its
// passes, so a painted frame shows what the outline and planar-shadow features draw:
//  - "Forward", "ShadowCaster", "DepthOnly": the engine's lit, shadow-caster and depth-only;
//  - "Outline": the mesh pushed out along its normals by "_OutlineWidth" (object units, default
//    0.03), its back faces in "_OutlineColor" (default black), so a rim shows around the body;
//  - "PlanarShadow": the mesh flattened along the main light onto the plane y =
//    "_PlanarShadowHeight" (world units, default 0, lifted a little against the ground), in
//    "_PlanarShadowColor" (default black at half alpha) blended over what is there.
// Content names the shader in its materials; its real passes are the game's own.
// Also the lens flare's built-in material: its sprites' "_BaseMap" times their vertex colour,
// added to the picture.
#include "render/pipeline/frame/PipelineResources.h"

namespace Vesk::Rendering::SRP {

class FeatureShaderPrograms {
public:
    static constexpr const char* kRoleShader = "Vesk/Role";
    static constexpr const char* kLensFlareShader = "Hidden/Vesk/LensFlare";

    // Registers the programs (again after the engine's programs were reset).
    static void Register();
    // The built-in resources' feature materials that have a reference program and none yet
    // (the lens flare's); registers the programs.
    static void FillDefaultMaterials(PipelineResources::FeatureMaterials& materials);
};

} // namespace Vesk::Rendering::SRP
