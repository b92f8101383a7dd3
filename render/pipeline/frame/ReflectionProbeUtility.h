#pragma once
// The camera's visible reflection probes (at most two) as the per-draw constants of the
// modules' own draws.
namespace Zemble {
class MaterialPropertyBlock;
struct VisibleReflectionProbe;
}

namespace Vesk::Rendering::SRP {

class PipelineContext;

class ReflectionProbeUtility {
public:
    static void ApplyVisibleReflectionProbes(const PipelineContext& context, Zemble::MaterialPropertyBlock& block);
    // Slot 0 or 1; any other slot does nothing.
    static void ApplyReflectionProbe(Zemble::MaterialPropertyBlock& block, const Zemble::VisibleReflectionProbe& probe, int slot, float weight);
};

} // namespace Vesk::Rendering::SRP
