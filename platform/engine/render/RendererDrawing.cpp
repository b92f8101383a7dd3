#include "platform/engine/render/RendererDrawing.h"

#include <algorithm>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/LightProbes.h"
#include "platform/engine/render/LightmapSettings.h"
#include "platform/engine/render/Renderer.h"

namespace Zemble {
namespace {
bool PassAnswers(const ShaderPass& pass, ShaderTagId tag) {
    ShaderTagId mode = pass.lightMode();
    if (mode == ShaderTagId::none) return tag == ShaderTagId(Shader::kDefaultPassName);
    return mode == tag;
}
} // namespace

std::vector<RendererDraw> RendererDrawing::Select(const CullingResults& results, const DrawingSettings& drawing,
                                                  const FilteringSettings& filtering) {
    std::vector<RendererDraw> draws;
    Vector3 origin = drawing.hasSortOrigin ? drawing.sortOrigin : results.parameters.position;
    uint32_t order = 0;
    for (Renderer* r : results.visibleRenderers) {
        int layer = r->gameObject()->layer();
        if (layer < 0 || layer >= 32 || !(filtering.layerMask & (1 << layer))) continue;
        if (!(filtering.renderingLayerMask & r->renderingLayerMask)) continue;
        float distanceSqr = (r->bounds().center - origin).sqrMagnitude();
        const auto& materials = r->sharedMaterials();
        for (size_t slot = 0; slot < materials.size(); ++slot) {
            Material* m = materials[slot].get();
            if (!m || !m->shader()) continue;
            int queue = m->renderQueue();
            if (!filtering.renderQueueRange.Contains(queue)) continue;
            const auto& passes = m->shader()->passes();
            for (ShaderTagId tag : drawing.shaderPassNames) {
                if (tag == ShaderTagId::none) continue;
                for (size_t p = 0; p < passes.size(); ++p) {
                    if (!PassAnswers(passes[p], tag)) continue;
                    RendererDraw d;
                    d.renderer = r;
                    d.material = drawing.overrideMaterial ? drawing.overrideMaterial : m;
                    d.pass = drawing.overrideMaterial ? drawing.overrideMaterialPassIndex : static_cast<int>(p);
                    d.submesh = static_cast<int>(slot);
                    d.queue = queue;
                    d.distanceSqr = distanceSqr;
                    d.order = order++;
                    d.sortingLayerID = r->sortingLayerID;
                    d.sortingOrder = r->sortingOrder;
                    draws.push_back(d);
                }
            }
        }
    }
    Sort(draws, drawing.sortingCriteria);
    return draws;
}

void RendererDrawing::Sort(std::vector<RendererDraw>& draws, SortingCriteria criteria) {
    const bool byLayer = HasCriteria(criteria, SortingCriteria::SortingLayer);
    const bool byQueue = HasCriteria(criteria, SortingCriteria::RenderQueue);
    const bool backToFront = HasCriteria(criteria, SortingCriteria::BackToFront);
    const bool frontToBack = HasCriteria(criteria, SortingCriteria::QuantizedFrontToBack);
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
}

namespace {
// What the renderer's lighting adds to its draw: its light map, probe lighting where it has no
// light map, and the reflection probes it sits in.
void AddPerObjectLighting(const Renderer& renderer, uint32_t perObjectData, MaterialPropertyBlock& block) {
    static const PropertyId lightmap("zemble_Lightmap");
    static const PropertyId lightmapST("zemble_LightmapST");
    static const PropertyId lightmapIndex("_LightmapIndex");
    static const PropertyId specCube[2][5] = {
        {"zemble_SpecCube0", "zemble_SpecCube0_HDR", "zemble_SpecCube0_BoxMin", "zemble_SpecCube0_BoxMax", "zemble_SpecCube0_ProbePosition"},
        {"zemble_SpecCube1", "zemble_SpecCube1_HDR", "zemble_SpecCube1_BoxMin", "zemble_SpecCube1_BoxMax", "zemble_SpecCube1_ProbePosition"}};
    bool lightmapped = false;
    if ((perObjectData & static_cast<uint32_t>(PerObjectData::Lightmaps)) && renderer.lightmapIndex >= 0) {
        block.SetVector(lightmapST, renderer.lightmapScaleOffset);
        block.SetInt(lightmapIndex, renderer.lightmapIndex);
        if (Texture2D* map = LightmapSettings::ColorAt(renderer.lightmapIndex)) {
            block.SetTexture(lightmap, map);
            lightmapped = true;
        }
    }
    if ((perObjectData & static_cast<uint32_t>(PerObjectData::LightProbe)) && !lightmapped) {
        SphericalHarmonicsL2 sh;
        LightProbes::GetInterpolatedProbe(renderer.bounds().center, &renderer, sh);
        block.SetSHCoefficients(sh);
    }
    if (perObjectData & static_cast<uint32_t>(PerObjectData::ReflectionProbes)) {
        std::vector<ReflectionProbeBlendInfo> probes;
        renderer.GetClosestReflectionProbes(probes);
        int slot = 0;
        for (const ReflectionProbeBlendInfo& info : probes) {
            if (slot > 1 || !info.probe->texture) continue;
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
}
} // namespace

void RendererDrawing::Emit(const std::vector<RendererDraw>& draws, const DrawingSettings& drawing, CommandBuffer& into) {
    const bool lightmaps = (drawing.perObjectData & static_cast<uint32_t>(PerObjectData::Lightmaps)) != 0;
    const uint32_t lighting = drawing.perObjectData & (static_cast<uint32_t>(PerObjectData::Lightmaps) |
                                                       static_cast<uint32_t>(PerObjectData::LightProbe) |
                                                       static_cast<uint32_t>(PerObjectData::ReflectionProbes));
    // Probe lighting is per renderer: such draws are never merged.
    const bool probes = (lighting & ~static_cast<uint32_t>(PerObjectData::Lightmaps)) != 0;
    static const PropertyId mainLightIndex("_MainLightIndex");
    for (size_t i = 0; i < draws.size();) {
        const RendererDraw& d = draws[i];
        Mesh* mesh = d.renderer->drawnMesh();
        if (!mesh) {
            ++i;
            continue;
        }
        MaterialPropertyBlock block;
        if (const MaterialPropertyBlock* own = d.renderer->propertyBlock()) block = *own;
        if (lighting) AddPerObjectLighting(*d.renderer, lighting, block);
        if (drawing.mainLightIndex >= 0) block.SetInt(mainLightIndex, drawing.mainLightIndex);
        int submesh = std::min(d.submesh, std::max(0, mesh->subMeshCount() - 1));

        // Draws of one mesh, material and pass in a row, with nothing of their own, go as one instanced draw.
        size_t run = 1;
        bool plain = block.isEmpty();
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
            std::vector<Matrix4x4> matrices;
            for (size_t k = 0; k < run; ++k) matrices.push_back(draws[i + k].renderer->transform()->localToWorldMatrix());
            into.DrawMeshInstanced(mesh, submesh, d.material, d.pass, matrices);
        } else {
            into.DrawMesh(mesh, d.renderer->transform()->localToWorldMatrix(), d.material, submesh, d.pass, plain ? nullptr : &block);
        }
        i += run;
    }
}

} // namespace Zemble
