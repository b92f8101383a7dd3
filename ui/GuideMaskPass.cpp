/*
 * Runs the camera's frame through the material of the GuideMask that owns the pass, and leaves the
 * frame as it is when the owner or its material is gone.
 */
#include "ui/GuideMaskPass.h"

#include "platform/engine/assets/Material.h"
#include "render/environment/features/FeatureDrawing.h"
#include "ui/GuideMask.h"

using namespace Vesk::Rendering::SRP;

GuideMaskPass::GuideMaskPass(GuideMask* owner) : owner_(owner) {}

void GuideMaskPass::Execute(PassEvent, PipelineContext& context) {
    GuideMask* owner = owner_.get();
    Zemble::Material* material = owner ? owner->maskMaterial.get() : nullptr;
    if (!material) return;
    FeatureDrawing::BlitToOtherIntermediate(context, "Guide Mask", material, -1, RenderBufferAction::ColorDontLoad());
}
