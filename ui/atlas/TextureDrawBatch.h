#pragma once
// All quads of one draw cycle that take their pixels from one source texture: clip-space
// corners and source texture coordinates in arrays that are reused and only grown, drawn as
// one mesh with the batch's own copy of the settings' copy material.
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace Vesk::Rendering::SRP::DynamicAtlas {

class TextureDrawBatch {
public:
    // With n predicted quads; the material is copied from the settings' when there is one.
    TextureDrawBatch(int predictQuads, Zemble::Material* copyMaterial);
    ~TextureDrawBatch();
    TextureDrawBatch(const TextureDrawBatch&) = delete;
    TextureDrawBatch& operator=(const TextureDrawBatch&) = delete;

    void EnsureCapacity(int vertices, int uvs, int indices);
    void BeginBatch(int quads);
    void AddQuad(const Zemble::Rect& srcRect, const Zemble::Rect& dstRect, float srcW, float srcH, float dstW, float dstH);
    void ApplyMesh();
    void Reset();
    // Destroys the material and the mesh.
    void Dispose();

    Zemble::Material* material() const { return material_.get(); }
    Zemble::Mesh* mesh() const { return mesh_.get(); }
    const std::vector<Zemble::Vector3>& vertices() const { return vertices_; }
    const std::vector<Zemble::Vector2>& uvs() const { return uvs_; }
    const std::vector<int>& indices() const { return indices_; }
    int vertexCount() const { return vertexCount_; }
    int indexCount() const { return indexCount_; }

private:
    Zemble::Ref<Zemble::Material> material_;
    Zemble::Ref<Zemble::Mesh> mesh_;
    std::vector<Zemble::Vector3> vertices_;
    std::vector<Zemble::Vector2> uvs_;
    std::vector<int> indices_;
    int vertexCount_ = 0, uvCount_ = 0, indexCount_ = 0;
    int lastVertexCapacity_ = 0;
};

} // namespace Vesk::Rendering::SRP::DynamicAtlas
