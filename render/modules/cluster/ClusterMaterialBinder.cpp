/*
 * Builds one material and one constant buffer per cluster batch from the baked data, both stored
 * under the batch's batchIndex. Bind does this once and has SetupMaterial apply states, keywords
 * and textures. Texture arrays are made on first request and kept, so batches using the same atlas
 * share one. Everything created here lives until Release, after which Bind can build again.
 */
#include "render/modules/cluster/ClusterMaterialBinder.h"

#include <algorithm>

#include "platform/engine/render/Graphics.h"
#include "render/modules/cluster/ClusterContext.h"
#include "render/modules/cluster/ClusterShaderID.h"

namespace Vesk::Rendering::SRP::Cluster {

namespace {
// Copies the textures into the slices of a new array. The list must not be empty nor its first
// entry null, which both callers check: that entry sets size, format and whether there are mips.
Zemble::Texture2DArray* MakeArray(const std::vector<Zemble::Texture2D*>& textures, const char* name) {
    Zemble::Texture2D* first = textures.front();
    auto* array = Zemble::Object::Create<Zemble::Texture2DArray>(first->width(), first->height(), int(textures.size()), first->format(),
                                                                  first->mipmapCount() > 1);
    array->SetName(name);
    for (size_t s = 0; s < textures.size(); ++s) {
        // A null texture leaves its slice unfilled but still takes up the number, so later slices
        // keep the index the data refers to.
        if (!textures[s]) continue;
        // Copies only the mips both sides have: with 10 in the array and 8 in the texture, levels
        // 0 to 7.
        const int mips = std::min(array->mipmapCount(), textures[s]->mipmapCount());
        for (int m = 0; m < mips; ++m) Zemble::Graphics::CopyTexture(textures[s], 0, m, array, int(s), m);
    }
    return array;
}
} // namespace

void ClusterMaterialBinder::Bind(ClusterContext& context) {
    // Anything already built ends the call, so a changed batch list takes effect only after
    // Release.
    if (!materials.empty() || !constantBuffers.empty() || !context.data) return;
    const auto& batches = context.data->clusterBatchList;
    materials.resize(batches.size());
    constantBuffers.resize(batches.size());
    for (const ClusterBatchItemData& batch : batches) {
        if (batch.batchIndex < 0 || size_t(batch.batchIndex) >= batches.size()) continue;
        auto* material = Zemble::Material::Create(batch.shader.get());
        // One element holds all the properties, 4 bytes per float: 12 floats make 48 bytes. A
        // batch without properties still gets 4, as a buffer cannot be empty.
        const int bytes = std::max<int>(4, int(batch.materialProperties.size()) * 4);
        auto* buffer = Zemble::Object::Create<Zemble::ComputeBuffer>(1, bytes, Zemble::ComputeBufferType::Constant);
        if (!batch.materialProperties.empty()) buffer->SetData(std::span<const float>(batch.materialProperties), 0, 0, int(batch.materialProperties.size()));
        materials[size_t(batch.batchIndex)] = material;
        constantBuffers[size_t(batch.batchIndex)] = buffer;
        SetupMaterial(context, *material, batch);
    }
    for (const ClusterBatchItemData& batch : batches) {
        if (batch.batchIndex < 0 || size_t(batch.batchIndex) >= batches.size()) continue;
        Zemble::Material* m = materials[size_t(batch.batchIndex)].get();
        Zemble::ComputeBuffer* b = constantBuffers[size_t(batch.batchIndex)].get();
        if (m && b) m->SetConstantBuffer(ClusterShaderID::PerMaterial, b, 0, int(b->bytes().size()));
    }
}

void ClusterMaterialBinder::SetupMaterial(ClusterContext& context, Zemble::Material& material, const ClusterBatchItemData& batch) {
    material.SetEnableInstancing(true);
    for (size_t i = 0; i < batch.materialStateNames.size() && i < batch.materialStateList.size(); ++i) {
        float value = batch.materialStateList[i];
        // Negative scaling on an odd number of axes mirrors the mesh and reverses its winding, so
        // cull modes 1 and 2 change places; other values stay as they are.
        if (batch.oddNegativeScaling && batch.materialStateNames[i] == ClusterShaderAtrribute::CullMode) {
            if (value == 1.0f) value = 2.0f;
            else if (value == 2.0f) value = 1.0f;
        }
        material.SetFloat(Zemble::PropertyId(batch.materialStateNames[i]), value);
    }
    material.SetShaderKeywords(batch.keywords);
    // The x of a texture position is the atlas index. An index without a usable atlas sets a null
    // texture.
    for (size_t j = 0; j < batch.textureNames.size() && j < batch.texturePositions.size(); ++j) {
        material.SetTexture(Zemble::PropertyId(batch.textureNames[j]), GetAtlasArray(context, int(batch.texturePositions[j].x)));
    }
}

Zemble::Material* ClusterMaterialBinder::GetMaterial(int batchIndex) const {
    return batchIndex >= 0 && size_t(batchIndex) < materials.size() ? materials[size_t(batchIndex)].get() : nullptr;
}

// Returns the cached array or builds it. A failed lookup is not remembered, so the next call tries
// again.
Zemble::Texture2DArray* ClusterMaterialBinder::GetAtlasArray(ClusterContext& context, int atlasIndex) {
    if (auto it = atlasArrays.find(atlasIndex); it != atlasArrays.end()) return it->second.get();
    if (!context.data || atlasIndex < 0 || size_t(atlasIndex) >= context.data->clusterTextureAtlas.size()) return nullptr;
    const ClusterTextureAtlas& atlas = context.data->clusterTextureAtlas[size_t(atlasIndex)];
    std::vector<Zemble::Texture2D*> textures;
    for (const auto& t : atlas.subTextures) textures.push_back(t.get());
    if (textures.empty() || !textures.front()) return nullptr;
    Zemble::Texture2DArray* array = MakeArray(textures, "ClusterAtlas");
    array->SetWrapMode(atlas.wrapMode);
    array->SetFilterMode(atlas.filterMode);
    atlasArrays[atlasIndex] = array;
    return array;
}

// Puts all lightmaps into a single array, slice number equal to list position, and keeps it for
// later calls.
Zemble::Texture2DArray* ClusterMaterialBinder::GetLightmapArray(ClusterContext& context) {
    if (lightmapArray) return lightmapArray.get();
    if (!context.data || context.data->lightmapAtlas.empty() || !context.data->lightmapAtlas.front()) return nullptr;
    std::vector<Zemble::Texture2D*> textures;
    for (const auto& t : context.data->lightmapAtlas) textures.push_back(t.get());
    lightmapArray = MakeArray(textures, "ClusterLightmaps");
    lightmapArray->SetFilterMode(Zemble::FilterMode::Bilinear);
    return lightmapArray.get();
}

// Destroys what this class created and empties the containers. Emptying matters as much: Bind's
// guard looks at the vectors, and a leftover map entry would be returned by GetAtlasArray after
// its array is gone.
void ClusterMaterialBinder::Release() {
    for (auto& m : materials)
        if (m) Zemble::Object::DestroyImmediate(m.get());
    materials.clear();
    for (auto& b : constantBuffers)
        if (b) {
            // The buffer's own storage is released first, while the object still exists.
            b->Release();
            Zemble::Object::DestroyImmediate(b.get());
        }
    constantBuffers.clear();
    for (auto& [index, array] : atlasArrays)
        if (array) Zemble::Object::DestroyImmediate(array.get());
    atlasArrays.clear();
    if (lightmapArray) Zemble::Object::DestroyImmediate(lightmapArray.get());
    lightmapArray = {};
}

} // namespace Vesk::Rendering::SRP::Cluster
