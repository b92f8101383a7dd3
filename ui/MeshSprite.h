#pragma once
// Draws a sprite as a plain mesh with its own outline, through a mesh renderer with one material
// shared by every instance (shader "UI/SpriteMesh") and the sprite's texture in a property block.
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Sprite;
}

class MeshSprite : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(MeshSprite, Zemble::ScriptBehaviour)
public:
    Zemble::Sprite* sprite() const { return m_sprite.get(); }
    // Applies the texture (an empty sprite clears the block) and builds the mesh.
    void SetSprite(Zemble::Sprite* value);
    // A new mesh from the sprite's vertices, triangles and UVs; nothing without a sprite.
    void GenerateFilter();

    static Zemble::Material* SharedMaterial();

    // Serialised.
    Zemble::Ref<Zemble::Sprite> m_sprite;

protected:
    void Awake() override;

private:
    void ApplyTexture();
    Zemble::Ref<Zemble::MeshFilter> filter_;
    Zemble::Ref<Zemble::MeshRenderer> renderer_;
    // The mesh made last, destroyed when replaced so rebuilds leave nothing behind.
    Zemble::Ref<Zemble::Mesh> ownMesh_;
};
