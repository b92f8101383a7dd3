/*
 * Colour, material and size changes mark a graphic dirty and queue it in the CanvasUpdateRegistry;
 * the registry's PreRender call to Rebuild then does the marked work and passes the result to the
 * CanvasRenderer. The markings do nothing while the graphic is inactive, so OnEnable marks
 * everything again. OnEnable also enters the graphic in its canvas's registry list, which the ray
 * caster reads, and OnDisable takes it out. Colour fades live apart from this: one list shared by
 * all graphics, advanced by a frame hook, changes the renderer's colour without a rebuild.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/CanvasUpdateRegistry.h"
#include "platform/ui/GraphicRegistry.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT_WITH(Graphic, (ComponentOptions().DisallowMultiple().Requires<RectTransform>().Requires<CanvasRenderer>()),
                               ZEMBLE_FIELD(m_Material), ZEMBLE_FIELD_NAMED("m_Color", color_),
                               ZEMBLE_FIELD_NAMED("m_RaycastTarget", raycastTarget_))

namespace {

// A fade of one graphic's renderer colour.
struct ColorTween {
    // A handle, as the graphic may be destroyed in mid-fade; the tick then drops the entry.
    Ref<Graphic> graphic;
    Color start;
    Color target;
    float duration = 0.0f;
    float elapsed = 0.0f;
    bool ignoreTimeScale = true;
    bool rgb = true;
    bool alpha = true;
};

struct Tweens {
    std::vector<ColorTween> list;
    // The engine generation in which the frame hook was last added; CrossFadeColor hooks again
    // when it differs from the current one.
    int hookedGeneration = -1;
};

Tweens& tweens() {
    // Never destroyed: graphics may still stop their fades while the program exits.
    static auto* t = new Tweens();
    return *t;
}

// A channel that is switched off keeps its start value. Fading alpha alone from (1, 1, 1, 1) to
// alpha 0 gives (1, 1, 1, 0.75) at 0.25.
Color Blend(const ColorTween& t, float percent) {
    Color c = Color::Lerp(t.start, t.target, percent);
    if (!t.alpha) c.a = t.start.a;
    if (!t.rgb) {
        c.r = t.start.r;
        c.g = t.start.g;
        c.b = t.start.b;
    }
    return c;
}

// Also sweeps out entries whose graphic is gone, whichever graphic asked.
void StopTween(const Graphic* g) {
    auto& list = tweens().list;
    list.erase(std::remove_if(list.begin(), list.end(), [g](const ColorTween& t) { return t.graphic.get() == g || !t.graphic; }), list.end());
}

} // namespace

Graphic::Graphic() = default;
// The registry hands out plain pointers, so a graphic must leave it before its memory goes, even
// if OnDisable has already done so.
Graphic::~Graphic() {
    GraphicRegistry::Unregister(this);
    StopTween(this);
}

// An inactive graphic counts as having no canvas and is just unregistered. Leaving the old list
// comes before joining the new one, so a graphic moved between canvases is not hit through both.
void Graphic::RefreshCanvasRegistration() {
    Canvas* now = isActiveAndEnabled() ? canvas() : nullptr;
    if (registeredCanvas_.get() == now && now) return;
    GraphicRegistry::Unregister(this);
    registeredCanvas_ = now;
    if (now) GraphicRegistry::RegisterGraphicForCanvas(now, this);
}

void Graphic::CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    CanvasRenderer* r = canvasRenderer();
    if (!r || (!useRGB && !useAlpha)) return;
    // Stopped before the equality test below: a fade to the colour the renderer has right now
    // still cancels the one under way.
    StopTween(this);
    ColorTween t;
    t.graphic = this;
    t.start = r->GetColor();
    t.target = targetColor;
    t.duration = duration;
    t.ignoreTimeScale = ignoreTimeScale;
    t.rgb = useRGB;
    t.alpha = useAlpha;
    if (t.start == targetColor) return;
    // An inactive graphic jumps straight to the end colour. Fades that reach the list therefore
    // have a duration above zero, which the division in TickColorTweens needs.
    if (duration <= 0.0f || !isActiveAndEnabled()) {
        r->SetColor(Blend(t, 1.0f));
        return;
    }
    Tweens& all = tweens();
    // Once per generation: the hook is added again for a new one, and fades left from the earlier
    // one are dropped.
    if (all.hookedGeneration != Engine::Generation()) {
        all.hookedGeneration = Engine::Generation();
        all.list.clear();
        Engine::AddFrameHook(FramePhase::AfterUpdate, [] { TickColorTweens(); });
    }
    all.list.push_back(t);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The white is a filler: with useRGB false, Blend puts the start's red, green and blue back.
    CrossFadeColor(Color(1.0f, 1.0f, 1.0f, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::TickColorTweens() {
    // Taken out while it runs: a renderer's colour change runs no script code, but stay safe.
    std::vector<ColorTween> running = std::move(tweens().list);
    tweens().list.clear();
    std::vector<ColorTween> kept;
    for (ColorTween& t : running) {
        Graphic* g = t.graphic.get();
        if (!g) continue;
        CanvasRenderer* r = g->canvasRenderer();
        if (!r) continue;
        t.elapsed += t.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        // Clamped so that a late frame lands on the target: 0.48 s elapsed plus a 0.03 s frame in
        // a 0.5 s fade gives 1.02, held to 1, and the fade is then not kept.
        float percent = Mathf::Clamp01(t.elapsed / t.duration);
        r->SetColor(Blend(t, percent));
        if (percent < 1.0f) kept.push_back(t);
    }
    // Fades started during the tick come after the kept ones.
    for (ColorTween& t : tweens().list) kept.push_back(t);
    tweens().list = std::move(kept);
}

// Built on first use, and again if the handle has gone dead. Graphics without a material of their
// own share this one, so changing it changes them all.
Material* Graphic::defaultGraphicMaterial() {
    static Ref<Material> material;
    if (!material) {
        Shader* shader = Shader::Find("UI/Default");
        if (!shader) shader = Shader::Create("UI/Default");
        material = Material::Create(shader);
        material.get()->SetName("Default UI Material");
    }
    return material.get();
}

void Graphic::SetColor(const Color& value) {
    if (value == color_) return;
    color_ = value;
    // The colour is written into the vertices by OnPopulateMesh, so the mesh is rebuilt and the
    // material left alone.
    SetVerticesDirty();
}

Material* Graphic::material() const { return m_Material ? m_Material.get() : defaultMaterial(); }

void Graphic::SetMaterial(Material* value) {
    if (m_Material.get() == value) return;
    m_Material = value;
    SetMaterialDirty();
}

// A chain: each modifier receives the result of the one before it, so component order matters. A
// modifier that is not a Behaviour has no enabled state and always takes part.
Material* Graphic::materialForRendering() const {
    Material* current = material();
    for (IMaterialModifier* m : GetComponents<IMaterialModifier>()) {
        auto* b = dynamic_cast<Behaviour*>(m);
        if (b && !b->isActiveAndEnabled()) continue;
        current = m->GetModifiedMaterial(current);
    }
    return current;
}

Texture* Graphic::mainTexture() const { return Texture2D::whiteTexture(); }

// The nearest enabled canvas, starting at the graphic's own object. Searched afresh on each call,
// so it is right straight after a change of parent.
Canvas* Graphic::canvas() const {
    for (Transform* t = transform(); t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

CanvasRenderer* Graphic::canvasRenderer() const {
    // Kept: the ray casters ask for it for every graphic of a canvas.
    if (!canvasRenderer_) canvasRenderer_ = GetComponent<CanvasRenderer>();
    return canvasRenderer_.get();
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(transform()); }

int Graphic::depth() const {
    CanvasRenderer* r = canvasRenderer();
    return r ? r->absoluteDepth() : -1;
}

Transform* Graphic::GetTransform() const { return transform(); }

void Graphic::Queue() {
    if (!IsActive()) return;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Graphic::SetVerticesDirty() {
    if (!IsActive()) return;
    vertsDirty_ = true;
    // Active, as Queue() would ask again.
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
    // Raised last, so a listener already finds the flag set and the graphic queued.
    if (onDirtyVertices) onDirtyVertices();
}

void Graphic::SetMaterialDirty() { SetMaterialDirty(DirtyReason::Material); }

void Graphic::SetMaterialDirty(DirtyReason reason) {
    (void)reason;
    if (!IsActive()) return;
    materialDirty_ = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
    if (onDirtyMaterial) onDirtyMaterial();
}

void Graphic::Rebuild(CanvasUpdate update) {
    if (update != CanvasUpdate::PreRender || !IsActive()) return;
    CanvasRenderer* r = canvasRenderer();
    // A culled graphic keeps its dirty flags, so the work is still pending for a later rebuild.
    if (!r || r->cull()) return;
    if (vertsDirty_) {
        UpdateGeometry();
        vertsDirty_ = false;
    }
    if (materialDirty_) {
        UpdateMaterial();
        materialDirty_ = false;
    }
}

void Graphic::PopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect();
    ++populateCount_;
    // A negative size yields an empty mesh, but the modifiers still run on it. The loop below
    // makes no enabled check, so a modifier that should rest while disabled must test that itself.
    if (r.width >= 0 && r.height >= 0) OnPopulateMesh(vh);
    else vh.Clear();
    for (IMeshModifier* m : GetComponents<IMeshModifier>()) m->ModifyMesh(vh);
}

void Graphic::UpdateGeometry() {
    VertexHelper vh;
    PopulateMesh(vh);
    // One mesh per graphic, created at the first rebuild and refilled after that.
    if (!workerMesh_) {
        Mesh* mesh = Object::Create<Mesh>();
        mesh->SetName("Shared UI Mesh");
        workerMesh_ = mesh;
    }
    vh.FillMesh(*workerMesh_.get());
    canvasRenderer()->SetMesh(workerMesh_.get());
}

// Uses the renderer unchecked, as UpdateGeometry does; Rebuild has made sure that there is one.
void Graphic::UpdateMaterial() {
    CanvasRenderer* r = canvasRenderer();
    r->SetMaterialCount(1);
    r->SetMaterial(materialForRendering(), 0);
    r->SetTexture(mainTexture());
}

Rect Graphic::GetPixelAdjustedRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return Rect();
    Canvas* c = canvas();
    // A world-space canvas can lie at any angle and distance to the camera, so there is no pixel
    // grid to snap to.
    if (!c || !c->pixelPerfect() || c->renderMode() == RenderMode::WorldSpace) return rt->rect();
    return RectTransformUtility::PixelAdjustRect(rt, c);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    Rect r = GetPixelAdjustedRect();
    Color32 c = Color32(color());
    vh.Clear();
    // Corners run bottom left, top left, top right, bottom right, and both triangles keep that
    // clockwise order. A 100 by 50 rectangle centred on its pivot gives (-50, -25), (-50, 25),
    // (50, 25), (50, -25).
    vh.AddVert(Vector3(r.xMin(), r.yMin(), 0), c, Vector2(0, 0));
    vh.AddVert(Vector3(r.xMin(), r.yMax(), 0), c, Vector2(0, 1));
    vh.AddVert(Vector3(r.xMax(), r.yMax(), 0), c, Vector2(1, 1));
    vh.AddVert(Vector3(r.xMax(), r.yMin(), 0), c, Vector2(1, 0));
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

// Walks from the graphic up to and including the root canvas; one refusal on the way ends it. A
// group that ignores its parents silences the groups above it, but filters above it are still
// asked.
bool Graphic::Raycast(const Vector2& screenPoint, const Camera* eventCamera) {
    if (!isActiveAndEnabled()) return false;
    bool ignoreGroups = false;
    for (Transform* t = transform(); t; t = t->parent()) {
        bool stopGroups = false;
        for (Component* c : t->gameObject()->GetAllComponents()) {
            if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
            if (auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c))
                if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
            if (auto* group = dynamic_cast<CanvasGroup*>(c); group && !ignoreGroups) {
                if (!group->blocksRaycasts()) return false;
                if (group->ignoreParentGroups()) stopGroups = true;
            }
        }
        // Applied after the object's components are done, so several groups on one object all
        // count, whatever their order.
        if (stopGroups) ignoreGroups = true;
        if (t->gameObject()->GetComponent<Canvas>() && t->gameObject()->GetComponent<Canvas>()->isRootCanvas()) break;
    }
    return true;
}

void Graphic::OnEnable() {
    CanvasRenderer* r = canvasRenderer();
    // Rebuild does nothing for a culled renderer, so a cull left from earlier would keep the
    // graphic from drawing.
    if (r) r->SetCull(false);
    RefreshCanvasRegistration();
    SetAllDirty();
}

void Graphic::OnDisable() {
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    GraphicRegistry::Unregister(this);
    registeredCanvas_ = nullptr;
    StopTween(this);
    // Nothing is lost by dropping the marks, as OnEnable sets them all again.
    vertsDirty_ = false;
    materialDirty_ = false;
    if (CanvasRenderer* r = canvasRenderer()) r->Clear();
}

void Graphic::OnRectTransformDimensionsChange() {
    if (!gameObject()->activeInHierarchy()) return;
    SetVerticesDirty();
    // A size set by the layout itself needs no new layout.
    if (!CanvasUpdateRegistry::IsRebuildingLayout()) SetLayoutDirty();
}

void Graphic::OnBeforeTransformParentChanged() {}

void Graphic::OnTransformParentChanged() {
    // A disabled graphic is in no list; it finds its new canvas when it is enabled.
    if (isActiveAndEnabled()) RefreshCanvasRegistration();
    SetAllDirty();
}

} // namespace Zemble::UI
