/*
 * Gathers quads into arrays and hands them to one mesh. A cycle runs BeginBatch, AddQuad for each
 * quad, ApplyMesh and, after drawing, Reset. The arrays keep their length between cycles and go to
 * the mesh whole, so unused slots are collapsed instead of cut off. The index list outlives a
 * cycle too: ApplyMesh extends or shortens it to fit the vertices.
 */
#include "ui/atlas/TextureDrawBatch.h"

#include "platform/engine/core/Object.h"

namespace Vesk::Rendering::SRP::DynamicAtlas {

TextureDrawBatch::TextureDrawBatch(int predictQuads, Zemble::Material* copyMaterial) {
    if (copyMaterial) material_ = Zemble::Material::Create(*copyMaterial);
    mesh_ = Zemble::Object::Create<Zemble::Mesh>();
    mesh_->SetName("spriter_packer_mesh");
    mesh_->SetHideFlags(Zemble::HideFlags::DontSave);
    mesh_->MarkDynamic();
    EnsureCapacity(4 * predictQuads, 4 * predictQuads, 6 * predictQuads);
}

TextureDrawBatch::~TextureDrawBatch() { Dispose(); }

void TextureDrawBatch::EnsureCapacity(int vertices, int uvs, int indices) {
    // Exactly the asked length: the mesh takes the whole arrays, so their length is its size.
    if (int(vertices_.size()) < vertices) vertices_.resize(size_t(vertices));
    if (int(uvs_.size()) < uvs) uvs_.resize(size_t(uvs));
    if (int(indices_.size()) < indices) indices_.resize(size_t(indices));
}

void TextureDrawBatch::BeginBatch(int quads) {
    // Noted before the arrays can grow, so ApplyMesh can tell whether this cycle lengthened them.
    lastVertexCapacity_ = int(vertices_.size());
    vertexCount_ = uvCount_ = 0;
    EnsureCapacity(4 * quads, 4 * quads, 6 * quads);
}

void TextureDrawBatch::AddQuad(const Zemble::Rect& srcRect, const Zemble::Rect& dstRect, float srcW, float srcH, float dstW,
                               float dstH) {
    float l = 0, r = 0, b = 0, t = 0;
    if (dstW != 0 && dstH != 0) {
        // Maps pixels to the range -1 to 1: x from 0 to 256 in a target 1024 wide gives -1 and
        // -0.5. A target without size leaves all corners at 0, a quad that covers nothing.
        l = 2 * dstRect.xMin() / dstW - 1;
        r = 2 * dstRect.xMax() / dstW - 1;
        b = 2 * dstRect.yMin() / dstH - 1;
        t = 2 * dstRect.yMax() / dstH - 1;
    }
    EnsureCapacity(vertexCount_ + 4, uvCount_ + 4, 0);
    // Corner order is left bottom, left top, right bottom, right top; the texture coordinates
    // below and the index pattern in ApplyMesh rely on it.
    vertices_[size_t(vertexCount_++)] = Zemble::Vector3(l, b, 0);
    vertices_[size_t(vertexCount_++)] = Zemble::Vector3(l, t, 0);
    vertices_[size_t(vertexCount_++)] = Zemble::Vector3(r, b, 0);
    vertices_[size_t(vertexCount_++)] = Zemble::Vector3(r, t, 0);
    const float u0 = srcW != 0 ? srcRect.xMin() / srcW : 0, u1 = srcW != 0 ? srcRect.xMax() / srcW : 0;
    const float v0 = srcH != 0 ? srcRect.yMin() / srcH : 0, v1 = srcH != 0 ? srcRect.yMax() / srcH : 0;
    uvs_[size_t(uvCount_++)] = Zemble::Vector2(u0, v0);
    uvs_[size_t(uvCount_++)] = Zemble::Vector2(u0, v1);
    uvs_[size_t(uvCount_++)] = Zemble::Vector2(u1, v0);
    uvs_[size_t(uvCount_++)] = Zemble::Vector2(u1, v1);
}

void TextureDrawBatch::ApplyMesh() {
    if (vertexCount_ > 0) {
        // Slots beyond the used ones collapse to the last used point.
        for (size_t i = size_t(vertexCount_); i < vertices_.size(); ++i) vertices_[i] = vertices_[size_t(vertexCount_ - 1)];
        for (size_t i = size_t(uvCount_); i < uvs_.size(); ++i) uvs_[i] = uvs_[size_t(uvCount_ - 1)];
    }
    // Counts the vertices the kept indices already cover. With 12 indices and 20 vertices q starts
    // at 8, and three quads are added from 8, 12 and 16.
    int q = (indexCount_ / 6) * 4;
    if (q < vertexCount_) {
        while (q < vertexCount_) {
            EnsureCapacity(0, 0, indexCount_ + 6);
            const int add[6] = {q, q + 1, q + 2, q + 2, q + 1, q + 3};
            for (int k = 0; k < 6; ++k) indices_[size_t(indexCount_++)] = add[k];
            q += 4;
        }
    } else if (vertexCount_ < q) {
        const int newCount = (vertexCount_ / 4) * 6;
        const int last = vertexCount_ - 1;
        // Dropped quads shrink to a point: going from 5 quads to 2 turns indices 12 to 29 into 7,
        // the last used vertex.
        for (int i = newCount; i < indexCount_; ++i) indices_[size_t(i)] = last;
        indexCount_ = newCount;
    }
    // An array of the last begin's length keeps the mesh unless the mesh's size differs.
    if (lastVertexCapacity_ == int(vertices_.size())) {
        if (mesh_->vertexCount() != int(vertices_.size())) mesh_->Clear();
    } else {
        mesh_->Clear();
    }
    mesh_->SetVertices(vertices_);
    mesh_->SetUVs(0, uvs_);
    mesh_->SetTriangles(indices_);
}

void TextureDrawBatch::Reset() {
    if (material_) material_->SetTexture("_MainTex", nullptr);
    // The index count stays: the next cycle appends to the index list or shortens it in place.
    vertexCount_ = uvCount_ = 0;
    lastVertexCapacity_ = 0;
}

void TextureDrawBatch::Dispose() {
    // Both references are cleared below, so a second call, such as the destructor's, does nothing.
    if (material_) Zemble::Object::DestroyImmediate(material_);
    if (mesh_) Zemble::Object::DestroyImmediate(mesh_);
    material_ = nullptr;
    mesh_ = nullptr;
}

} // namespace Vesk::Rendering::SRP::DynamicAtlas
