/*
 * Turns a sprite's outline into a mesh and shows it through the mesh filter and renderer on the
 * same object. Awake finds both components, assigns the shared material and, if a sprite was
 * serialised, applies its texture and builds its geometry, as SetSprite does for later changes.
 * The texture travels in a property block, so instances can show different sprites with one
 * material.
 */
#include "ui/MeshSprite.h"

#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/MaterialPropertyBlock.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"

ZEMBLE_REGISTER_COMPONENT_WITH(MeshSprite,
                               (Zemble::ComponentOptions().Requires<Zemble::MeshFilter>().Requires<Zemble::MeshRenderer>()),
                               ZEMBLE_FIELD(m_sprite))

Zemble::Material* MeshSprite::SharedMaterial() {
    // Made on first use. When the shader is not found nothing is stored, so the next call tries
    // again.
    static Zemble::Ref<Zemble::Material> shared;
    if (!shared) {
        Zemble::Shader* shader = Zemble::Shader::Find("UI/SpriteMesh");
        if (!shader) return nullptr;
        shared = Zemble::Material::Create(shader);
    }
    return shared.get();
}

void MeshSprite::Awake() {
    filter_ = gameObject()->GetComponent<Zemble::MeshFilter>();
    renderer_ = gameObject()->GetComponent<Zemble::MeshRenderer>();
    if (renderer_) renderer_->SetSharedMaterial(SharedMaterial());
    if (m_sprite) {
        ApplyTexture();
        GenerateFilter();
    }
}

void MeshSprite::SetSprite(Zemble::Sprite* value) {
    // Before Awake the filter and renderer are still empty and both calls below return early;
    // Awake then picks up the sprite stored here.
    m_sprite = value;
    ApplyTexture();
    GenerateFilter();
}

void MeshSprite::ApplyTexture() {
    if (!renderer_) return;
    Zemble::MaterialPropertyBlock block;
    if (Zemble::Sprite* s = m_sprite.get()) block.SetTexture("_MainTex", s->texture());
    renderer_->SetPropertyBlock(&block);
}

void MeshSprite::GenerateFilter() {
    Zemble::Sprite* s = m_sprite.get();
    if (!s || !filter_) return;
    std::vector<Zemble::Vector3> vertices;
    for (const Zemble::Vector2& v : s->vertices()) vertices.emplace_back(v.x, v.y, 0.0f);
    std::vector<int> triangles;
    for (std::uint16_t i : s->triangles()) triangles.push_back(i);
    auto* mesh = Zemble::Object::Create<Zemble::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(0, s->uv());
    mesh->SetTriangles(std::move(triangles));
    // Only a mesh made by this component is destroyed, not one the filter held from elsewhere.
    if (ownMesh_) Zemble::Object::Destroy(ownMesh_.get());
    ownMesh_ = mesh;
    filter_->sharedMesh = mesh;
}
