/*
 * Turns one group of transforms into instanced draw calls. Prepare does its work only while
 * isDirty is set: it uploads the scale-offsets and fills the property blocks with the light map,
 * cull mode and light probes. DrawBatch then records one call per chunk of at most 1023 instances,
 * and relies on the chunks being cut exactly as SetupPropertyBlock cut them. Clear undoes the
 * preparation so that the object can serve another group.
 */
#include "render/modules/GPUInstancing.h"

#include <algorithm>
#include <span>

#include "platform/engine/assets/PropertyId.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/CommandBuffer.h"
#include "render/pipeline/frame/LightProbeUtility.h"
#include "render/pipeline/frame/ShaderPassName.h"

namespace Vesk::Rendering::SRP::Modules {

namespace {
const Zemble::PropertyId& LightmapID() {
    static const Zemble::PropertyId id("zemble_Lightmap");
    return id;
}
std::vector<Zemble::Vector3>& ScratchPositions() {
    // Kept between calls to reuse its memory. All draws share it, so a user clears it first and
    // must be done with it before another one starts.
    static std::vector<Zemble::Vector3> positions;
    return positions;
}
constexpr const char* kLightmapOn = "LIGHTMAP_ON";
} // namespace

const Zemble::PropertyId& GPUInstancing::cullModeID() {
    static const Zemble::PropertyId id("_CullMode");
    return id;
}

const Zemble::PropertyId& GPUInstancing::instancingPerDrawID() {
    static const Zemble::PropertyId id("InstancingPerDraw");
    return id;
}

GPUInstancing::~GPUInstancing() { ReleaseBuffer(); }

// Releases the engine's buffer before dropping the reference. A second call finds null and does
// nothing, so the destructor may follow Clear.
void GPUInstancing::ReleaseBuffer() {
    if (perDrawBuffer) perDrawBuffer->Release();
    perDrawBuffer = nullptr;
}

void GPUInstancing::Clear() {
    isDirty = true;
    propertyBlock.Clear();
    chunkBlocks.clear();
    lightmapScaleOffsets.reset();
    ReleaseBuffer();
}

void GPUInstancing::Prepare(const std::vector<Zemble::LightmapData>& lightmaps) {
    if (!isDirty) return;
    isDirty = false;
    CreatePerDrawBuffer();
    // Prepared again after a light-map change: start from an empty block.
    propertyBlock.Clear();
    chunkBlocks.clear();
    SetupPropertyBlock(lightmaps);
}

void GPUInstancing::CreatePerDrawBuffer() {
    // The buffer stays through a light-map change, since its values come from the scale-offsets
    // alone. Clear drops it before the draw takes on another group's offsets.
    if (perDrawBuffer) return;
    // Without scale-offsets there is nothing per draw, and the engine has no empty buffers.
    if (!lightmapScaleOffsets || lightmapScaleOffsets->empty()) return;
    const int n = int(lightmapScaleOffsets->size());
    // One element holds the whole array: three instances give a count of 1 and a stride of 48
    // bytes. DrawBatch multiplies the two to get the size back.
    perDrawBuffer = Zemble::Object::Create<Zemble::ComputeBuffer>(1, 16 * n, Zemble::ComputeBufferType::Constant);
    perDrawBuffer->SetData(std::span<const Zemble::Vector4>(*lightmapScaleOffsets), 0, 0, n);
}

void GPUInstancing::SetupPropertyBlock(const std::vector<Zemble::LightmapData>& lightmaps) {
    if (lightmapIndex >= 0 && size_t(lightmapIndex) < lightmaps.size() && lightmaps[size_t(lightmapIndex)].lightmapColor)
        propertyBlock.SetTexture(LightmapID(), lightmaps[size_t(lightmapIndex)].lightmapColor.get());
    if (oddNegativeScaling) propertyBlock.SetFloat(cullModeID(), 1.0f);  // cull front faces
    std::vector<Zemble::Vector3>& positions = ScratchPositions();
    positions.clear();
    for (const Zemble::Matrix4x4& m : matrices) positions.push_back(m.GetPosition());
    // A group that fits one draw leaves chunkBlocks empty, and DrawBatch then falls back to
    // propertyBlock.
    if (positions.size() <= size_t(kMaxInstancesPerDraw)) {
        LightProbeUtility::ApplyLightProbe(std::span<const Zemble::Vector3>(positions), propertyBlock);
        return;
    }
    // The shader indexes the probes by the instance's place in its own draw.
    for (size_t start = 0; start < positions.size(); start += size_t(kMaxInstancesPerDraw)) {
        // 2500 instances make three blocks, for 1023, 1023 and 454 positions. Each starts as a
        // copy of propertyBlock, so the light map and cull mode must be set before this loop.
        const size_t count = std::min(size_t(kMaxInstancesPerDraw), positions.size() - start);
        Zemble::MaterialPropertyBlock& block = chunkBlocks.emplace_back(propertyBlock);
        LightProbeUtility::ApplyLightProbe(std::span<const Zemble::Vector3>(positions.data() + start, count), block);
    }
}

void GPUInstancing::DrawBatch(PipelineContext&, Zemble::CommandBuffer& buffer) {
    Zemble::Material* m = material.get();
    if (!m || !mesh) return;
    int pass = -1;
    // The first pass the material has, in this order, is used; pass stays negative when it has
    // none of the three.
    for (const char* name : {ShaderPassName::Forward, ShaderPassName::ForwardMid, ShaderPassName::ForwardLow}) {
        pass = m->FindPass(name);
        if (pass >= 0) break;
    }
    m->SetEnableInstancing(true);
    // Set either way for each draw, because the previous draw in the same buffer may have left the
    // keyword in the other state.
    if (lightmapIndex >= 0) buffer.EnableShaderKeyword(kLightmapOn);
    else buffer.DisableShaderKeyword(kLightmapOn);
    // The engine draws at most 1023 instances at once: larger groups go in chunks, each with
    // its own range of the per-draw values and its own probes.
    const size_t total = matrices.size();
    const size_t perInstance = sizeof(Zemble::Vector4);  // one scale-offset an instance
    for (size_t start = 0, chunk = 0; start < total; start += size_t(kMaxInstancesPerDraw), ++chunk) {
        const size_t count = std::min(size_t(kMaxInstancesPerDraw), total - start);
        if (perDrawBuffer) {
            const size_t bytes = size_t(perDrawBuffer->count()) * size_t(perDrawBuffer->stride());
            // Offset and size are clamped to the buffer's bytes, as it has one entry per
            // scale-offset and not necessarily one per instance.
            const size_t offset = std::min(bytes, start * perInstance);
            const size_t size = total <= size_t(kMaxInstancesPerDraw) ? bytes : std::min(bytes - offset, count * perInstance);
            buffer.SetGlobalConstantBuffer(perDrawBuffer.get(), instancingPerDrawID(), int(offset), int(size));
        }
        const Zemble::MaterialPropertyBlock* block = chunk < chunkBlocks.size() ? &chunkBlocks[chunk] : &propertyBlock;
        buffer.DrawMeshInstanced(mesh.get(), 0, m, pass, std::span<const Zemble::Matrix4x4>(matrices.data() + start, count), int(count), block);
    }
}

} // namespace Vesk::Rendering::SRP::Modules
