#pragma once
// Graphic: the base of what a canvas draws (images, raw images, texts). It builds its mesh in a
// VertexHelper (OnPopulateMesh: by default its rectangle), lets the mesh modifiers on its object
// change it in component order, and hands mesh, material and texture to its CanvasRenderer. The
// rebuild waits for the canvas update and runs once however often the graphic is marked dirty.
#include <memory>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/base/NamedDelegate.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/ui/ICanvasElement.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/VertexHelper.h"

namespace Zemble {
class Camera;
class Canvas;
class CanvasRenderer;
class RectTransform;
} // namespace Zemble

namespace Zemble::UI {

// Changes the vertices a graphic built (mesh effects).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// Changes the material a graphic draws with (masks, effect materials).
class IMaterialModifier {
public:
    virtual ~IMaterialModifier() = default;
    virtual Material* GetModifiedMaterial(Material* baseMaterial) = 0;
};

// Refuses ray-cast hits at some points of a graphic.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) = 0;
};

class Graphic : public EventSystems::UIBehaviour, public ICanvasElement {
    ZEMBLE_COMPONENT(Graphic, EventSystems::UIBehaviour)
public:
    // Why a graphic was marked dirty (handed through by overrides that add work of their own).
    enum class DirtyReason { Unknown = 0, Layout = 1, Vertices = 2, Material = 3 };

    Graphic();
    ~Graphic() override;

    // The material graphics draw with when none is set, and the shader it uses.
    static Material* defaultGraphicMaterial();

    virtual Color color() const { return color_; }
    virtual void SetColor(const Color& value);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    // The set material, or the default one.
    virtual Material* material() const;
    virtual void SetMaterial(Material* value);
    virtual Material* defaultMaterial() const { return defaultGraphicMaterial(); }
    // The material after every enabled material modifier on the object, in component order.
    virtual Material* materialForRendering() const;
    // The white texture unless a graphic shows one of its own.
    virtual Texture* mainTexture() const;

    Canvas* canvas() const;
    CanvasRenderer* canvasRenderer() const;
    // Moves this graphic to the ray-cast list of its current canvas.
    void RefreshCanvasRegistration();

    // Fades the renderer's colour (not `color`) to targetColor over duration seconds, on
    // unscaled time when ignoreTimeScale; 0 seconds sets it at once. A new fade replaces one
    // under way.
    virtual void CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    virtual void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // Advances every fade under way (the engine runs it once per frame after Update).
    static void TickColorTweens();
    RectTransform* rectTransform() const;
    // The renderer's position in its canvas's drawing order (-1 before the first draw).
    int depth() const;

    virtual void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    // The base marking with a reason (no override's extra work).
    void SetMaterialDirty(DirtyReason reason);
    bool verticesDirty() const { return vertsDirty_; }
    bool materialDirty() const { return materialDirty_; }

    void Rebuild(CanvasUpdate update) override;
    Transform* GetTransform() const override;
    bool IsDestroyed() const override { return EventSystems::UIBehaviour::IsDestroyed(); }
    void GraphicUpdateComplete() override {}
    void LayoutComplete() override {}

    // Whether a screen point hits this graphic as far as filters and canvas groups above allow
    // (the rectangle test is the ray caster's).
    virtual bool Raycast(const Vector2& screenPoint, const Camera* eventCamera);
    // Sizes the rectangle to the graphic's own pixels (nothing for a plain graphic).
    virtual void SetNativeSize() {}
    // Builds the mesh the way a rebuild does (populate, then the modifiers) into vh.
    void PopulateMesh(VertexHelper& vh);

    // Raised after the vertices or the material were marked dirty.
    using DirtyCallback = NamedDelegate<struct GraphicDirtyCallbackTag, void()>;
    DirtyCallback onDirtyVertices;
    DirtyCallback onDirtyMaterial;

    // Serialised.
    Ref<Material> m_Material;
    Color color_ = Color::white;
    bool raycastTarget_ = true;

    // How many times this graphic's mesh was populated (a rebuild counter for tests and tools).
    int populateCount() const { return populateCount_; }

protected:
    virtual void OnPopulateMesh(VertexHelper& vh);
    virtual void UpdateGeometry();
    virtual void UpdateMaterial();
    // Rectangle of the graphic, snapped to pixels on pixel-perfect canvases.
    Rect GetPixelAdjustedRect() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnBeforeTransformParentChanged() override;
    void OnTransformParentChanged() override;
    void OnCanvasGroupChanged() override {}

private:
    void Queue();
    mutable Ref<CanvasRenderer> canvasRenderer_;
    Ref<Canvas> registeredCanvas_;
    bool vertsDirty_ = false;
    bool materialDirty_ = false;
    int populateCount_ = 0;
    Ref<Mesh> workerMesh_;
};

} // namespace Zemble::UI
