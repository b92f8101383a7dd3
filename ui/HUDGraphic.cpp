/*
 * Draws a UI rectangle with a MeshRenderer and MeshFilter on its own object. Setters only mark the
 * graphic with HUDContext, which later calls UpdateMaterial and UpdateVertices before rendering.
 * Both create the components they need, so they also work for a graphic that was not enabled yet
 * when marked. Meshes are built in one VertexHelper shared by all graphics, so one mesh rebuild
 * must not start another inside it.
 */
#include "ui/HUDGraphic.h"

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/VertexHelper.h"
#include "ui/HUDContext.h"

ZEMBLE_REGISTER_COMPONENT(HUDGraphic, ZEMBLE_FIELD(m_Color))

Zemble::VertexHelper& HUDGraphic::SharedVertexHelper() {
    static Zemble::VertexHelper* vh = new Zemble::VertexHelper();  // lives for the process
    return *vh;
}

void HUDGraphic::SetMaterialDirty() { HUDContext::Instance().RegisterMaterialRebuild(this); }

void HUDGraphic::SetVerticesDirty() { HUDContext::Instance().RegisterVerticesRebuild(this); }

void HUDGraphic::SetLayoutDirty() {
    if (Zemble::RectTransform* rt = rectTransform()) Zemble::UI::LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// The colour is stored in the vertices, so a change needs a new mesh but no new material.
void HUDGraphic::SetColor(const Zemble::Color& value) {
    if (value == m_Color) return;
    m_Color = value;
    SetVerticesDirty();
}

Zemble::Texture* HUDGraphic::mainTexture() const { return Zemble::Texture2D::whiteTexture(); }

// Null until HUDRenderer has run; asking for the material does not create the renderer.
Zemble::Material* HUDGraphic::material() const { return renderer_ ? renderer_->sharedMaterial() : nullptr; }

Zemble::RectTransform* HUDGraphic::rectTransform() const {
    if (!rectTransform_) rectTransform_ = GetComponent<Zemble::RectTransform>();
    return rectTransform_.get();
}

Zemble::Canvas* HUDGraphic::canvas() const { return GetComponentInParent<Zemble::Canvas>(); }

Zemble::Rect HUDGraphic::GetPixelAdjustedRect() const {
    Zemble::RectTransform* rt = rectTransform();
    if (!rt) return {};
    Zemble::Canvas* c = canvas();
    // Snapping to pixels applies only to a pixel-perfect canvas outside world space; otherwise the
    // plain rect is used.
    if (!c || !c->pixelPerfect() || c->renderMode() == Zemble::RenderMode::WorldSpace) return rt->rect();
    return Zemble::RectTransformUtility::PixelAdjustRect(rt, c);
}

Zemble::MeshRenderer* HUDGraphic::HUDRenderer() {
    if (!renderer_) {
        Zemble::MeshRenderer* r = GetComponent<Zemble::MeshRenderer>();
        if (!r) r = gameObject()->AddComponent<Zemble::MeshRenderer>();
        r->receiveShadows = false;
        r->shadowCastingMode = Zemble::ShadowCastingMode::Off;
        r->SetHideFlags(kHiddenFlags);
        renderer_ = r;
    }
    return renderer_.get();
}

Zemble::MeshFilter* HUDGraphic::HUDMeshFilter() {
    if (!meshFilter_) {
        Zemble::MeshFilter* f = GetComponent<Zemble::MeshFilter>();
        if (!f) f = gameObject()->AddComponent<Zemble::MeshFilter>();
        f->SetHideFlags(kHiddenFlags);
        // A new mesh is made even if the filter already existed, because UpdateVertices overwrites
        // the contents and the filter's earlier mesh may be in use elsewhere.
        Zemble::Mesh* mesh = Zemble::Object::Create<Zemble::Mesh>();
        mesh->SetName("HUD Mesh");
        mesh->SetHideFlags(kHiddenFlags);
        f->sharedMesh = mesh;
        meshFilter_ = f;
    }
    return meshFilter_.get();
}

void HUDGraphic::UpdateMaterial() {
    // Not drawn now: try again next frame.
    if (!isActiveAndEnabled()) {
        SetMaterialDirty();
        return;
    }
    Zemble::MeshRenderer* r = HUDRenderer();
    Zemble::Texture* texture = mainTexture();
    Zemble::Material* m = r->sharedMaterial();
    // A texture change replaces the material instead of editing it. The renderer's reference is
    // cleared as well, so it does not keep a destroyed material if no new one can be made.
    if (m && m->GetTexture("_MainTex") != texture) {
        HUDContext::DestroyHUDMaterial(m);
        r->SetSharedMaterial(nullptr);
        m = nullptr;
    }
    if (!m) {
        m = HUDContext::CreateHUDMaterial(texture);
        r->SetSharedMaterial(m);
    }
    // Runs for a kept material as well as for a new one, but not when CreateHUDMaterial returned
    // null.
    if (m) MaterialApplied(*m);
}

void HUDGraphic::UpdateVertices() {
    if (!isActiveAndEnabled()) {
        SetVerticesDirty();
        return;
    }
    Zemble::VertexHelper& vh = SharedVertexHelper();
    vh.Clear();
    Zemble::RectTransform* rt = rectTransform();
    if (rt) {
        const Zemble::Rect r = rt->rect();
        // A negative size skips the filling, yet the empty helper is still written to the mesh
        // below, so the old shape does not stay visible. A size of zero passes the test.
        if (r.width >= 0 && r.height >= 0) {
            OnPopulateMesh(vh);
            // Modifiers work on the finished vertices, each on the result of the one before.
            for (Zemble::UI::IMeshModifier* m : GetComponents<Zemble::UI::IMeshModifier>()) m->ModifyMesh(vh);
        }
    }
    Zemble::MeshFilter* f = HUDMeshFilter();
    if (Zemble::Mesh* mesh = f->sharedMesh.get()) vh.FillMesh(*mesh);
    vh.Clear();
}

void HUDGraphic::OnPopulateMesh(Zemble::VertexHelper& vh) {
    const Zemble::Rect r = GetPixelAdjustedRect();
    const Zemble::Color32 c = m_Color;
    vh.Clear();
    // Corners run clockwise from the lower left. A rect at (-50, -10) of 100x20 gives (-50, -10),
    // (-50, 10), (50, 10), (50, -10), and the two triangles share the diagonal from corner 0 to
    // corner 2.
    vh.AddVert(Zemble::Vector3(r.x, r.y, 0), c, Zemble::Vector2(0, 0));
    vh.AddVert(Zemble::Vector3(r.x, r.y + r.height, 0), c, Zemble::Vector2(0, 1));
    vh.AddVert(Zemble::Vector3(r.x + r.width, r.y + r.height, 0), c, Zemble::Vector2(1, 1));
    vh.AddVert(Zemble::Vector3(r.x + r.width, r.y, 0), c, Zemble::Vector2(1, 0));
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

void HUDGraphic::OnEnable() {
    HUDRenderer()->SetEnabled(true);
    HUDMeshFilter();
    SetAllDirty();
}

void HUDGraphic::OnDisable() {
    // Uses the field, not HUDRenderer(), so that disabling does not create a renderer.
    if (Zemble::MeshRenderer* r = renderer_.get()) r->SetEnabled(false);
    SetLayoutDirty();
}

// Here, not in OnDestroy: a graphic given a sprite or colour before it ever woke is queued
// with the context and may have had its material and mesh made by the pass.
void HUDGraphic::EngineDestroyed() {
    ScriptBehaviour::EngineDestroyed();
    HUDContext& context = HUDContext::Instance();
    // Comes first so that no set still points to this graphic while its parts are taken down.
    context.UnregisterGraphic(this);
    if (Zemble::MeshRenderer* r = renderer_.get()) {
        HUDContext::DestroyHUDMaterial(r->sharedMaterial());
        r->SetSharedMaterial(nullptr);
    }
    if (Zemble::MeshFilter* f = meshFilter_.get()) {
        // The mesh was created by this graphic and is queued as an object of its own beside the
        // filter. The material goes now, while mesh, filter and renderer wait for the context's
        // next DestroyQueued.
        if (Zemble::Mesh* mesh = f->sharedMesh.get()) context.QueueMeshFilterDestroy(mesh);
        context.QueueMeshFilterDestroy(f);
    }
    context.QueueRendererDestroy(renderer_.get());
    renderer_ = nullptr;
    meshFilter_ = nullptr;
}

// The corners are computed from the rect, so a resize makes the mesh out of date.
void HUDGraphic::OnRectTransformDimensionsChange() { SetVerticesDirty(); }
