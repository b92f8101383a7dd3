#pragma once
// Base of the UI graphics that draw through their own mesh renderer instead of a canvas. Their
// material and mesh rebuilds are queued with HUDContext and run once per frame, before any
// camera renders. Like a UI graphic it has a colour, a rectangle and dirty marks; the renderer
// and mesh filter it draws with are hidden, unsaved components on its object.
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"

namespace Zemble {
class Canvas;
class Material;
class MeshFilter;
class MeshRenderer;
class RectTransform;
class Texture;
class VertexHelper;
}

class HUDGraphic : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(HUDGraphic, Zemble::ScriptBehaviour)
public:
    // The hide flags of the renderer, the mesh filter and the mesh (all six).
    static constexpr int kHiddenFlags = 63;

    virtual void SetMaterialDirty();
    virtual void SetVerticesDirty();
    void SetAllDirty() {
        SetLayoutDirty();
        SetMaterialDirty();
        SetVerticesDirty();
    }
    void SetLayoutDirty();
    // Run by HUDContext's pass.
    virtual void UpdateMaterial();
    virtual void UpdateVertices();

    const Zemble::Color& color() const { return m_Color; }
    void SetColor(const Zemble::Color& value);
    // The texture the material shows (the white one by default).
    virtual Zemble::Texture* mainTexture() const;
    // The renderer's material (made by the pass).
    Zemble::Material* material() const;
    Zemble::RectTransform* rectTransform() const;
    // The nearest canvas at or above the object.
    Zemble::Canvas* canvas() const;
    Zemble::Rect GetPixelAdjustedRect() const;
    // Found or added on first use.
    Zemble::MeshRenderer* HUDRenderer();
    Zemble::MeshFilter* HUDMeshFilter();

    // Serialised.
    Zemble::Color m_Color = Zemble::Color::white;

protected:
    // The graphic's own mesh: by default a quad over the rectangle in the colour.
    virtual void OnPopulateMesh(Zemble::VertexHelper& vh);
    // After the pass gave the renderer its material.
    virtual void MaterialApplied(Zemble::Material&) {}
    void OnEnable() override;
    void OnDisable() override;
    void EngineDestroyed() override;
    void OnRectTransformDimensionsChange() override;

private:
    static Zemble::VertexHelper& SharedVertexHelper();
    Zemble::Ref<Zemble::MeshRenderer> renderer_;
    Zemble::Ref<Zemble::MeshFilter> meshFilter_;
    mutable Zemble::Ref<Zemble::RectTransform> rectTransform_;
};
