#include "platform/engine/render/RendererDrawing.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/engine/assets/DrawSelectionEpoch.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/LightProbes.h"
#include "platform/engine/render/LightmapSettings.h"
#include "platform/engine/render/PropertyBlockSnapshots.h"
#include "platform/engine/render/ReflectionProbe.h"
#include "platform/engine/render/Renderer.h"

namespace Zemble {

std::vector<RendererDraw> RendererDrawing::Select(const CullingResults& results, const DrawingSettings& drawing,
                                                  const FilteringSettings& filtering) {
    std::vector<RendererDraw> draws;
    Select(results, drawing, filtering, draws);
    return draws;
}

namespace {
// One material slot of a visible renderer, with a material that has a shader, as selection
// reads it.
struct KeptSlot {
    Renderer* renderer;
    Material* material;
    const Shader* shader;
    int queue;
    int slot;
    uint32_t index;  // the renderer's place in the visible list
};

// The draws one tag list and queue range take of a kept list's slots, in drawing order (slot,
// then tag, then pass): a frame asks the same few lists and ranges of it again and again.
struct KeptMatch {
    RenderQueueRange range;
    size_t tagCount = 0;
    ShaderTagId tags[ShaderTagList::kInline];
    std::vector<std::pair<uint32_t, uint32_t>> draws;  // slot, pass
};
constexpr size_t kKeptMatches = 32;

// The slots of one visible list. A frame selects from the same few lists many times over; what
// is kept stands while the list holds the same renderers and DrawSelectionEpoch stands still.
struct KeptSlots {
    std::vector<Renderer*> renderers;
    std::vector<KeptSlot> slots;
    // The first matchesUsed are current; the rest keep their storage for later.
    std::vector<KeptMatch> matches;
    size_t matchesUsed = 0;
    uint64_t epoch = 0;
    uint64_t lastUse = 0;
    bool filled = false;
};
constexpr size_t kKeptLists = 4;

void Keep(KeptSlots& kept, const std::vector<Renderer*>& visible, uint64_t epoch) {
    kept.renderers.assign(visible.begin(), visible.end());
    kept.slots.clear();
    for (size_t index = 0; index < visible.size(); ++index) {
        Renderer* r = visible[index];
        const auto& materials = r->sharedMaterials();
        for (size_t slot = 0; slot < materials.size(); ++slot) {
            Material* m = materials[slot].get();
            if (!m || !m->shader()) continue;
            kept.slots.push_back(KeptSlot{r, m, m->shader(), m->renderQueue(), static_cast<int>(slot), static_cast<uint32_t>(index)});
        }
    }
    kept.matchesUsed = 0;
    kept.epoch = epoch;
    kept.filled = true;
}

// The slots and passes a tag list and range draw, in drawing order: slot, then tag, then pass.
void Match(const std::vector<KeptSlot>& slots, const ShaderTagList& tags, const RenderQueueRange& range,
           std::vector<std::pair<uint32_t, uint32_t>>& draws) {
    draws.clear();
    for (size_t i = 0; i < slots.size(); ++i) {
        const KeptSlot& s = slots[i];
        if (!range.Contains(s.queue)) continue;
        const std::vector<ShaderTagId>& modes = s.shader->passLightModes();
        for (ShaderTagId tag : tags) {
            if (tag == ShaderTagId::none) continue;
            for (size_t p = 0; p < modes.size(); ++p)
                if (modes[p] == tag) draws.emplace_back(static_cast<uint32_t>(i), static_cast<uint32_t>(p));
        }
    }
}

// The draws of a tag list and range, kept with the list; a list too long to keep, or one
// asked when the kept matches are full, is matched into a scratch list each time. A shader's
// passes are part of what is kept: setting them moves DrawSelectionEpoch.
const std::vector<std::pair<uint32_t, uint32_t>>& MatchOf(KeptSlots& kept, const ShaderTagList& tags, const RenderQueueRange& range) {
    if (tags.size() <= ShaderTagList::kInline) {
        for (size_t i = 0; i < kept.matchesUsed; ++i) {
            const KeptMatch& m = kept.matches[i];
            if (m.range.lowerBound == range.lowerBound && m.range.upperBound == range.upperBound && m.tagCount == tags.size() &&
                std::equal(tags.begin(), tags.end(), m.tags))
                return m.draws;
        }
        if (kept.matchesUsed < kKeptMatches) {
            if (kept.matches.size() == kept.matchesUsed) kept.matches.emplace_back();
            KeptMatch& m = kept.matches[kept.matchesUsed++];
            m.range = range;
            m.tagCount = tags.size();
            std::copy(tags.begin(), tags.end(), m.tags);
            Match(kept.slots, tags, range, m.draws);
            return m.draws;
        }
    }
    thread_local auto* scratch = new std::vector<std::pair<uint32_t, uint32_t>>();
    Match(kept.slots, tags, range, *scratch);
    return *scratch;
}

KeptSlots& SlotsOf(const std::vector<Renderer*>& visible) {
    // Per thread, never destroyed (selection may run late at exit).
    thread_local KeptSlots* kept = new KeptSlots[kKeptLists];
    thread_local uint64_t uses = 0;
    const uint64_t epoch = DrawSelectionEpoch::Current();
    ++uses;
    KeptSlots* oldest = &kept[0];
    for (size_t i = 0; i < kKeptLists; ++i) {
        KeptSlots& k = kept[i];
        if (k.filled && k.epoch == epoch && k.renderers.size() == visible.size() &&
            std::equal(visible.begin(), visible.end(), k.renderers.begin())) {
            k.lastUse = uses;
            return k;
        }
        if (k.lastUse < oldest->lastUse) oldest = &k;
    }
    Keep(*oldest, visible, epoch);
    oldest->lastUse = uses;
    return *oldest;
}
} // namespace

void RendererDrawing::Select(const CullingResults& results, const DrawingSettings& drawing, const FilteringSettings& filtering,
                             std::vector<RendererDraw>& draws) {
    draws.clear();
    Vector3 origin = drawing.hasSortOrigin ? drawing.sortOrigin : results.parameters.position;
    uint32_t order = 0;
    // Read once: the draws written below could alias them as far as the compiler knows.
    const uint32_t renderingLayers = filtering.renderingLayerMask;
    const uint32_t layers = static_cast<uint32_t>(filtering.layerMask);
    const RenderQueueRange range = filtering.renderQueueRange;
    Material* const overrideMaterial = drawing.overrideMaterial;
    const int overridePass = drawing.overrideMaterialPassIndex;
    // Asked once, with the first draw (most selections find none): nothing here moves a
    // transform or changes the registry.
    int boundsHold = -1;
    // The masks are asked of a renderer once it has a slot to draw (most have none for a given
    // tag list and range), and its bounds with its first draw.
    uint32_t checked = UINT32_MAX;
    bool passesMasks = false;
    uint32_t placed = UINT32_MAX;
    Bounds bounds;
    float distanceSqr = 0.0f;
    KeptSlots& kept = SlotsOf(results.visibleRenderers);
    for (const auto& [slotIndex, pass] : MatchOf(kept, drawing.shaderPassNames, range)) {
        const KeptSlot& s = kept.slots[slotIndex];
        Renderer* const r = s.renderer;
        const uint32_t index = s.index;
        if (index != checked) {
            checked = index;
            // The renderer's own mask first: the layer is one more object away.
            passesMasks = false;
            if (renderingLayers & r->renderingLayerMask) {
                int layer = r->gameObject()->layer();
                passesMasks = layer >= 0 && layer < 32 && (layers & (1u << layer));
            }
        }
        if (!passesMasks) continue;
        if (placed != index) {
            if (boundsHold < 0) boundsHold = results.VisibleBoundsHold() ? 1 : 0;
            bounds = boundsHold && index < results.visibleBounds.size() ? results.visibleBounds[index] : r->bounds();
            distanceSqr = (bounds.center - origin).sqrMagnitude();
            placed = index;
        }
        RendererDraw& d = draws.emplace_back();
        d.renderer = r;
        d.material = overrideMaterial ? overrideMaterial : s.material;
        d.pass = overrideMaterial ? overridePass : static_cast<int>(pass);
        d.submesh = s.slot;
        d.queue = s.queue;
        d.distanceSqr = distanceSqr;
        d.bounds = bounds;
        d.order = order++;
        d.sortingLayerID = r->sortingLayerID;
        d.sortingOrder = r->sortingOrder;
    }
    // None or one draw is in order already.
    if (draws.size() > 1) Sort(draws, drawing.sortingCriteria);
}

namespace {
// A float's bits as an unsigned number that orders as the float does (0 and -0 as one).
uint32_t OrderedBits(float f) {
    f += 0.0f;
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

struct SortKey {
    uint64_t key;
    uint32_t order;
    uint32_t index;
    bool operator<(const SortKey& o) const { return key != o.key ? key < o.key : order < o.order; }
};
} // namespace

void RendererDrawing::Sort(std::vector<RendererDraw>& draws, SortingCriteria criteria) {
    const bool byLayer = HasCriteria(criteria, SortingCriteria::SortingLayer);
    const bool byQueue = HasCriteria(criteria, SortingCriteria::RenderQueue);
    const bool backToFront = HasCriteria(criteria, SortingCriteria::BackToFront);
    const bool frontToBack = HasCriteria(criteria, SortingCriteria::QuantizedFrontToBack);
    if (draws.size() < 2) return;
    bool oneLayer = true;
    if (byLayer) {
        for (const RendererDraw& d : draws)
            if (d.sortingLayerID != draws[0].sortingLayerID || d.sortingOrder != draws[0].sortingOrder) {
                oneLayer = false;
                break;
            }
    }
    if (!oneLayer || draws.size() > UINT32_MAX) {
        std::sort(draws.begin(), draws.end(), [&](const RendererDraw& a, const RendererDraw& b) {
            if (byLayer) {
                if (a.sortingLayerID != b.sortingLayerID) return a.sortingLayerID < b.sortingLayerID;
                if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            }
            if (byQueue && a.queue != b.queue) return a.queue < b.queue;
            if (backToFront && a.distanceSqr != b.distanceSqr) return a.distanceSqr > b.distanceSqr;
            if (frontToBack && !backToFront && a.distanceSqr != b.distanceSqr) return a.distanceSqr < b.distanceSqr;
            return a.order < b.order;
        });
        return;
    }
    // With one sorting layer and order, queue and distance make one number: sort numbers and
    // indices, then move each draw once (the draws are large). A few draws (the usual list)
    // keep their keys on the stack.
    constexpr size_t kFew = 16;
    SortKey few[kFew];
    thread_local std::vector<SortKey>* many = new std::vector<SortKey>();
    thread_local std::vector<RendererDraw>* sorted = new std::vector<RendererDraw>();
    const size_t n = draws.size();
    SortKey* keys = few;
    if (n > kFew) {
        many->resize(n);
        keys = many->data();
    }
    bool inOrder = true;
    for (size_t i = 0; i < n; ++i) {
        const RendererDraw& d = draws[i];
        uint64_t key = byQueue ? uint64_t(uint32_t(d.queue) ^ 0x80000000u) << 32 : 0;
        if (backToFront) key |= ~OrderedBits(d.distanceSqr);
        else if (frontToBack) key |= OrderedBits(d.distanceSqr);
        keys[i] = SortKey{key, d.order, static_cast<uint32_t>(i)};
        if (i > 0 && keys[i] < keys[i - 1]) inOrder = false;
    }
    if (inOrder) return;
    std::sort(keys, keys + n);
    sorted->resize(n);
    RendererDraw* out = sorted->data();
    for (size_t i = 0; i < n; ++i) out[i] = draws[keys[i].index];
    draws.swap(*sorted);
}

namespace {
// What the renderer's lighting adds to its draw: its light map, probe lighting where it has no
// light map, and the reflection probes it sits in. Planned first, so that the entries written
// are known (the draw's shape) before anything is written.
struct LightingPlan {
    bool lightmapValues = false;
    Texture2D* lightmap = nullptr;
    bool probeLighting = false;
    std::vector<ReflectionProbeBlendInfo>* probes = nullptr;  // those with a texture, at most 2
    uint64_t shape = 0;
};

// probes: the caller's scratch list the plan points to.
inline LightingPlan PlanLighting(const Renderer& renderer, const Bounds& bounds, uint32_t perObjectData,
                                std::vector<ReflectionProbeBlendInfo>* probes) {
    LightingPlan plan;
    if ((perObjectData & static_cast<uint32_t>(PerObjectData::Lightmaps)) && renderer.lightmapIndex >= 0) {
        plan.lightmapValues = true;
        plan.lightmap = LightmapSettings::ColorAt(renderer.lightmapIndex);
    }
    plan.probeLighting = (perObjectData & static_cast<uint32_t>(PerObjectData::LightProbe)) && !plan.lightmap;
    probes->clear();
    // Without live probes the look-up finds none: skipped, as most scenes draw without any.
    if ((perObjectData & static_cast<uint32_t>(PerObjectData::ReflectionProbes)) && !ReflectionProbe::liveProbes().empty()) {
        renderer.GetClosestReflectionProbes(bounds, *probes);
        std::erase_if(*probes, [](const ReflectionProbeBlendInfo& info) { return !info.probe->texture; });
        if (probes->size() > 2) probes->resize(2);
    }
    plan.probes = probes;
    plan.shape = (plan.lightmapValues ? 1u : 0u) | (plan.lightmap ? 2u : 0u) | (plan.probeLighting ? 4u : 0u) | (uint64_t(probes->size()) << 3);
    return plan;
}

// sh: the renderer's probe lighting, when the plan has it.
void AddPerObjectLighting(const Renderer& renderer, const LightingPlan& plan, const SphericalHarmonicsL2& sh, MaterialPropertyBlock& block) {
    static const PropertyId lightmap("zemble_Lightmap");
    static const PropertyId lightmapST("zemble_LightmapST");
    static const PropertyId lightmapIndex("_LightmapIndex");
    static const PropertyId specCube[2][5] = {
        {"zemble_SpecCube0", "zemble_SpecCube0_HDR", "zemble_SpecCube0_BoxMin", "zemble_SpecCube0_BoxMax", "zemble_SpecCube0_ProbePosition"},
        {"zemble_SpecCube1", "zemble_SpecCube1_HDR", "zemble_SpecCube1_BoxMin", "zemble_SpecCube1_BoxMax", "zemble_SpecCube1_ProbePosition"}};
    if (plan.lightmapValues) {
        block.SetVector(lightmapST, renderer.lightmapScaleOffset);
        block.SetInt(lightmapIndex, renderer.lightmapIndex);
        if (plan.lightmap) block.SetTexture(lightmap, plan.lightmap);
    }
    if (plan.probeLighting) block.SetSHCoefficients(sh);
    int slot = 0;
    for (const ReflectionProbeBlendInfo& info : *plan.probes) {
        const PropertyId* ids = specCube[slot];
        Bounds box = info.probe->bounds();
        Vector3 lo = box.min(), hi = box.max(), at = info.probe->transform()->position();
        block.SetTexture(ids[0], info.probe->texture.get());
        block.SetVector(ids[1], info.probe->textureHDRDecodeValues);
        block.SetVector(ids[2], Vector4(lo.x, lo.y, lo.z, slot == 0 ? info.weight : 0.0f));
        block.SetVector(ids[3], Vector4(hi.x, hi.y, hi.z, 0.0f));
        block.SetVector(ids[4], Vector4(at.x, at.y, at.z, 0.0f));
        ++slot;
    }
}

// What a draw without a block of its own and without reflection probes writes into its copy:
// equal inputs, byte for byte, make equal entries and values.
struct LightingInputs {
    uint64_t shape = 0;
    Vector4 lightmapScaleOffset;
    int lightmapIndex = 0;
    Texture2D* lightmap = nullptr;
    SphericalHarmonicsL2 sh;

    bool SameAs(const LightingInputs& o, const LightingPlan& plan) const {
        if (shape != o.shape) return false;
        if (plan.lightmapValues && (std::memcmp(&lightmapScaleOffset, &o.lightmapScaleOffset, sizeof lightmapScaleOffset) != 0 ||
                                    lightmapIndex != o.lightmapIndex || lightmap != o.lightmap))
            return false;
        return !plan.probeLighting || std::memcmp(&sh, &o.sh, sizeof sh) == 0;
    }
};

} // namespace

void RendererDrawing::Emit(const std::vector<RendererDraw>& draws, const DrawingSettings& drawing, CommandBuffer& into) {
    if (draws.empty()) return;
    const bool lightmaps = (drawing.perObjectData & static_cast<uint32_t>(PerObjectData::Lightmaps)) != 0;
    const uint32_t lighting = drawing.perObjectData & (static_cast<uint32_t>(PerObjectData::Lightmaps) |
                                                       static_cast<uint32_t>(PerObjectData::LightProbe) |
                                                       static_cast<uint32_t>(PerObjectData::ReflectionProbes));
    // Probe lighting is per renderer: such draws are never merged.
    const bool probes = (lighting & ~static_cast<uint32_t>(PerObjectData::Lightmaps)) != 0;
    static const PropertyId mainLightIndex("_MainLightIndex");
    thread_local std::vector<Matrix4x4>* matrices = new std::vector<Matrix4x4>();
    thread_local MaterialPropertyBlock* ownCopy = new MaterialPropertyBlock();
    thread_local std::vector<ReflectionProbeBlendInfo>* reflectionProbes = new std::vector<ReflectionProbeBlendInfo>();
    // The last lit draw's command in this buffer, and what was written into its copy: a next draw
    // that would write the same takes the values it recorded. Both inputs are only read once
    // written in this call.
    thread_local LightingInputs* kept = new LightingInputs[2];
    size_t lastLit = SIZE_MAX;
    LightingInputs* last = &kept[0];
    LightingInputs* inputs = &kept[1];
    for (size_t i = 0; i < draws.size();) {
        const RendererDraw& d = draws[i];
        Mesh* mesh = d.renderer->drawnMesh();
        if (!mesh) {
            ++i;
            continue;
        }
        // The draw's values: the renderer's own block, then what lighting and the main light
        // add. Without an own block they go straight into a kept copy that held the same
        // entries before (see PropertyBlockSnapshots), else into a block of the draw's own.
        const MaterialPropertyBlock* own = d.renderer->propertyBlock();
        if (own && own->isEmpty()) own = nullptr;
        LightingPlan plan;
        if (lighting) plan = PlanLighting(*d.renderer, d.bounds, lighting, reflectionProbes);
        const uint64_t shape = 1u | (plan.shape << 1) | (drawing.mainLightIndex >= 0 ? 1u << 8 : 0u);
        const bool plain = !own && shape == 1u;
        const MaterialPropertyBlock* values = nullptr;
        bool written = false;  // into a pooled copy, from inputs
        bool same = false;     // as the last lit draw's
        if (plan.probeLighting) LightProbes::GetInterpolatedProbe(d.bounds.center, d.renderer, inputs->sh);
        if (own) {
            // The draw takes a copy of the values when it is recorded, so one scratch block serves
            // every draw (and the frame makes no block of its own per draw).
            *ownCopy = *own;
            if (lighting) AddPerObjectLighting(*d.renderer, plan, inputs->sh, *ownCopy);
            if (drawing.mainLightIndex >= 0) ownCopy->SetInt(mainLightIndex, drawing.mainLightIndex);
            values = ownCopy;
            lastLit = SIZE_MAX;
        } else if (!plain) {
            inputs->shape = shape;
            if (plan.lightmapValues) {
                inputs->lightmapScaleOffset = d.renderer->lightmapScaleOffset;
                inputs->lightmapIndex = d.renderer->lightmapIndex;
                inputs->lightmap = plan.lightmap;
            }
            const bool reflections = plan.probes && !plan.probes->empty();
            if (lastLit != SIZE_MAX && !reflections && inputs->SameAs(*last, plan)) {
                same = true;
            } else {
                PropertyBlockSnapshots::Slot slot = PropertyBlockSnapshots::Next();
                if (*slot.shape != shape) {
                    slot.block->Clear();
                    *slot.shape = shape;
                }
                if (lighting) AddPerObjectLighting(*d.renderer, plan, inputs->sh, *slot.block);
                if (drawing.mainLightIndex >= 0) slot.block->SetInt(mainLightIndex, drawing.mainLightIndex);
                values = slot.block;
                written = !reflections;
                lastLit = SIZE_MAX;
            }
        }
        int submesh = std::min(d.submesh, std::max(0, mesh->subMeshCount() - 1));

        // Draws of one mesh, material and pass in a row, with nothing of their own, go as one instanced draw.
        size_t run = 1;
        if (drawing.enableInstancing && d.material->enableInstancing() && plain) {
            while (i + run < draws.size()) {
                const RendererDraw& n = draws[i + run];
                if (n.material != d.material || n.pass != d.pass || n.submesh != d.submesh || n.renderer->drawnMesh() != mesh ||
                    n.renderer->propertyBlock() || (lightmaps && n.renderer->lightmapIndex >= 0) || probes || run >= 1023)
                    break;
                ++run;
            }
        }
        if (run > 1) {
            matrices->clear();
            for (size_t k = 0; k < run; ++k) matrices->push_back(draws[i + k].renderer->localToWorldMatrix());
            into.DrawMeshInstanced(mesh, submesh, d.material, d.pass, *matrices);
        } else if (same) {
            into.DrawMeshWithValuesOf(lastLit, mesh, d.renderer->localToWorldMatrix(), d.material, submesh, d.pass);
        } else {
            into.DrawMesh(mesh, d.renderer->localToWorldMatrix(), d.material, submesh, d.pass, values);
            if (written && into.commands().back().properties) {
                lastLit = into.size() - 1;
                std::swap(last, inputs);
            }
        }
        i += run;
    }
}

} // namespace Zemble
