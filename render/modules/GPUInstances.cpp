/*
 * Keeps instanced draws under integer ids and records them into one command buffer for a main or
 * scene camera. Draw runs PrepareAll, which refreshes the light-map list and prepares the dirty
 * draws, and then DrawAll, which records and executes the buffer. That order matters, because
 * DrawBatch uses the blocks and buffers that Prepare fills. Removed draws go cleared into a pool,
 * which AddInstancing empties before it makes new ones.
 */
#include "render/modules/GPUInstances.h"

#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/SystemInfos.h"

namespace Vesk::Rendering::SRP::Modules {

namespace {
GPUInstances*& Shared() {
    static GPUInstances* instance = nullptr;
    return instance;
}
} // namespace

GPUInstances& GPUInstances::Instance() {
    if (!Shared()) {
        Shared() = new GPUInstances();
        Shared()->Initialize();
    }
    return *Shared();
}

void GPUInstances::ResetInstance() {
    delete Shared();
    Shared() = nullptr;
}

int32_t GPUInstances::AddInstancing(Zemble::Mesh* mesh, Zemble::Material* material, std::vector<Zemble::Matrix4x4> matrices,
                                    bool oddNegativeScaling, int32_t lightmapIndex,
                                    std::optional<std::vector<Zemble::Vector4>> lightmapScaleOffsets) {
    std::unique_ptr<GPUInstancing> draw;
    if (!pool_.empty()) {
        draw = std::move(pool_.back());
        pool_.pop_back();
    } else {
        draw = std::make_unique<GPUInstancing>();
    }
    // Of these fields Clear resets only the scale-offsets, so a pooled draw needs each one written
    // again. Its isDirty is already true, so the next PrepareAll prepares it.
    draw->mesh = mesh;
    draw->material = material;
    draw->matrices = std::move(matrices);
    draw->oddNegativeScaling = oddNegativeScaling;
    draw->lightmapIndex = lightmapIndex;
    draw->lightmapScaleOffsets = std::move(lightmapScaleOffsets);
    // Ids start at 1 and are not handed out again after a removal, so an old id finds nothing
    // rather than another group's draw.
    const int32_t id = ++lastInstancingID;
    instancings[id] = std::move(draw);
    return id;
}

void GPUInstances::RemoveInstancing(int32_t id) {
    auto it = instancings.find(id);
    if (it == instancings.end()) return;
    std::unique_ptr<GPUInstancing> draw = std::move(it->second);
    instancings.erase(it);
    draw->Clear();
    pool_.push_back(std::move(draw));
}

void GPUInstances::Draw(PipelineContext& context) {
    if (!SystemInfos::SupportsInstancing() || !(context.isMainCamera || context.isSceneCamera)) return;
    PrepareAll();
    DrawAll(context);
}

void GPUInstances::PrepareAll() {
    const uint64_t changes = Zemble::LightmapSettings::lightmapsChangeCount();
    if (!lightmaps || changes != lightmapsChangeCount) {
        // On the first read no draw has been prepared yet, so they are all still dirty and need no
        // marking.
        const bool reread = lightmaps.has_value();
        lightmaps = Zemble::LightmapSettings::lightmaps();
        lightmapsChangeCount = changes;
        // Blocks made with the old list point at the wrong maps.
        if (reread)
            for (auto& [id, draw] : instancings) draw->isDirty = true;
    }
    for (auto& [id, draw] : instancings) draw->Prepare(*lightmaps);
}

void GPUInstances::DrawAll(PipelineContext& context) {
    Zemble::CommandBuffer* buffer = Zemble::CommandBufferPool::Get("GPUInstances");
    for (auto& [id, draw] : instancings) draw->DrawBatch(context, *buffer);
    // DrawBatch leaves the keyword as its last draw needed it; it is global, so it would carry
    // over to later rendering.
    buffer->DisableShaderKeyword("LIGHTMAP_ON");
    if (context.renderContext) context.renderContext->ExecuteCommandBuffer(*buffer);
    Zemble::CommandBufferPool::Release(buffer);
}

} // namespace Vesk::Rendering::SRP::Modules
