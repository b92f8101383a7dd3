/*
 * Writes up to two visible reflection probes into a property block for draws that use the block.
 * One method walks the culled probes in order and hands out slots; the other writes a single
 * slot's cube map, HDR vector, box and position.
 */
#include "render/pipeline/frame/ReflectionProbeUtility.h"

#include <array>
#include <string>

#include "platform/engine/assets/PropertyId.h"
#include "platform/engine/render/MaterialPropertyBlock.h"
#include "platform/engine/render/ReflectionProbe.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP {

namespace {
struct SlotIds {
    explicit SlotIds(const std::string& p)
        : cube(p), hdr(p + "_HDR"), boxMin(p + "_BoxMin"), boxMax(p + "_BoxMax"), position(p + "_ProbePosition") {}
    Zemble::PropertyId cube, hdr, boxMin, boxMax, position;
};
const std::array<SlotIds, 2>& Ids() {
    // Built on the first call and kept, so the names are turned into ids once.
    static const std::array<SlotIds, 2> ids{SlotIds("zemble_SpecCube0"), SlotIds("zemble_SpecCube1")};
    return ids;
}
} // namespace

void ReflectionProbeUtility::ApplyVisibleReflectionProbes(const PipelineContext& context, Zemble::MaterialPropertyBlock& block) {
    int slot = 0;
    for (const Zemble::VisibleReflectionProbe& probe : context.cullingResults.visibleReflectionProbes) {
        if (slot > 1) break;
        // A probe without a texture uses up no slot: if the first of three has none, the second
        // goes to slot 0 and the third to slot 1. Slots left over are not written and keep what
        // the block held.
        if (!probe.texture) continue;
        ApplyReflectionProbe(block, probe, slot++, 1.0f);
    }
}

void ReflectionProbeUtility::ApplyReflectionProbe(Zemble::MaterialPropertyBlock& block, const Zemble::VisibleReflectionProbe& probe, int slot,
                                                  float weight) {
    // slot indexes the two-element id array, so other values must stop here.
    if (slot != 0 && slot != 1) return;
    const SlotIds& id = Ids()[size_t(slot)];
    const Zemble::Vector3 min = probe.bounds.min(), max = probe.bounds.max();
    block.SetTexture(id.cube, probe.texture);
    block.SetVector(id.hdr, probe.hdrData);
    // The w component carries the weight for slot 0; slot 1 has 0 there whatever weight is passed.
    block.SetVector(id.boxMin, Zemble::Vector4(min.x, min.y, min.z, slot == 0 ? weight : 0.0f));
    block.SetVector(id.boxMax, Zemble::Vector4(max.x, max.y, max.z, 0));
    block.SetVector(id.position, Zemble::Vector4(probe.center.x, probe.center.y, probe.center.z, 0));
}

} // namespace Vesk::Rendering::SRP
