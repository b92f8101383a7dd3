#pragma once
// CanvasRenderer: what a canvas draws for one UI object: a mesh (kept as UI vertices and
// indices), its materials and texture, a colour, culling, a clip rectangle and the stencil
// pop materials a mask adds after its children.
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/ui/UIVertex.h"

namespace Zemble {

class Mesh;

class CanvasRenderer : public Component {
    ZEMBLE_COMPONENT(CanvasRenderer, Component)
public:
    void SetMesh(const Mesh* mesh);
    void Clear();
    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

    int materialCount() const { return static_cast<int>(materials_.size()); }
    void SetMaterialCount(int count);
    void SetMaterial(Material* material, int index);
    Material* GetMaterial(int index = 0) const;
    int popMaterialCount() const { return static_cast<int>(popMaterials_.size()); }
    void SetPopMaterialCount(int count);
    void SetPopMaterial(Material* material, int index);
    Material* GetPopMaterial(int index) const;
    bool hasPopInstruction() const { return hasPopInstruction_; }
    void SetHasPopInstruction(bool value) { hasPopInstruction_ = value; }
    void SetTexture(Texture* texture) { texture_ = texture; }
    Texture* texture() const { return texture_.get(); }

    Color GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float GetAlpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    // The alpha of the canvas groups above (engine use: the draw list multiplies it in).
    float GetInheritedAlpha() const;

    bool cull() const { return cull_; }
    void SetCull(bool value) { cull_ = value; }
    bool cullTransparentMesh = false;

    void EnableRectClipping(const Rect& rect) { clipRect_ = rect; hasRectClipping_ = true; }
    void DisableRectClipping() { hasRectClipping_ = false; }
    bool hasRectClipping() const { return hasRectClipping_; }
    // In the root canvas's space.
    const Rect& clipRect() const { return clipRect_; }

    // The position in its canvas's drawing order (set when the canvas collects its renderers).
    int absoluteDepth() const { return absoluteDepth_; }

private:
    friend class Canvas;
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
    std::vector<Ref<Material>> materials_;
    std::vector<Ref<Material>> popMaterials_;
    bool hasPopInstruction_ = false;
    Ref<Texture> texture_;
    Color color_ = Color::white;
    bool cull_ = false;
    bool hasRectClipping_ = false;
    Rect clipRect_;
    int absoluteDepth_ = -1;
};

} // namespace Zemble
