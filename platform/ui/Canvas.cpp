/*
 * Keeps the live canvases, fits root canvases to the screen or camera, and turns the renderers
 * below a canvas into an ordered draw list. Once per frame ForceUpdateCanvases sizes the roots,
 * runs the willRenderCanvases callback and the pending layout and graphic updates, then numbers
 * the renderers. BuildDrawList later walks the same hierarchy to produce the items. A nested
 * canvas that overrides sorting is left out of its parent's walk, because DrawOrder lists it as a
 * canvas of its own.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/Camera.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/CanvasUpdateRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Zemble {

ZEMBLE_REGISTER_COMPONENT_WITH(Canvas, (ComponentOptions().DisallowMultiple().Requires<RectTransform>()),
                               ZEMBLE_FIELD_NAMED("renderMode", renderMode_), ZEMBLE_FIELD_NAMED("worldCamera", worldCamera_),
                               ZEMBLE_FIELD_NAMED("pixelPerfect", pixelPerfect_), ZEMBLE_FIELD_NAMED("planeDistance", planeDistance_),
                               ZEMBLE_FIELD_NAMED("scaleFactor", scaleFactor_),
                               ZEMBLE_FIELD_NAMED("referencePixelsPerUnit", referencePixelsPerUnit_),
                               ZEMBLE_FIELD_NAMED("sortingOrder", sortingOrder_), ZEMBLE_FIELD_NAMED("overrideSorting", overrideSorting_))

namespace {

// Shared by all canvases: the enabled ones, a counter that stamps each enabling, and the engine
// generation in which the frame hook was last added.
struct CanvasList {
    std::vector<Canvas*> live;
    int serial = 0;
    int hookedGeneration = -1;
};

CanvasList& canvases() {
    static CanvasList list;
    return list;
}

} // namespace

Canvas::~Canvas() {
    auto& live = canvases().live;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

float Canvas::scaleFactor() const {
    Canvas* root = rootCanvas();
    // A nested canvas reports the root's factor; its own field is ignored while an active canvas
    // is above it.
    return root && root != this ? root->scaleFactor_ : scaleFactor_;
}

// The test is written as a negation so that NaN is refused too. The new factor reaches the
// rectangle at the next DriveRootRect, not here.
void Canvas::SetScaleFactor(float value) {
    // A zero or negative factor would collapse or mirror the canvas.
    if (!(value > 0.0f)) return;
    scaleFactor_ = value;
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Climbs to the top without stopping, so the last active canvas found is the outermost.
    // Inactive canvases are passed over, and with none above the result is this canvas.
    for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) root = c;
    return const_cast<Canvas*>(root);
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Canvas::HookFrames() {
    CanvasList& list = canvases();
    if (list.hookedGeneration == Engine::Generation()) return;
    list.hookedGeneration = Engine::Generation();
    // Once per engine (a reset engine drops its hooks). After LateUpdate, so the
    // canvases are up to date before the render hooks (the pipeline) draw them.
    Engine::AddFrameHook(FramePhase::AfterLateUpdate, [] { ForceUpdateCanvases(); });
}

void Canvas::OnEnable() {
    HookFrames();
    CanvasList& list = canvases();
    // A fresh stamp at every enabling puts a re-enabled canvas after the others with the same
    // sorting order.
    enableSerial_ = ++list.serial;
    if (std::find(list.live.begin(), list.live.end(), this) == list.live.end()) list.live.push_back(this);
    DriveRootRect();
    RefreshGraphicsBelow();
}

void Canvas::OnDisable() {
    auto& live = canvases().live;
    // Removed before the refresh, so the list no longer holds this canvas while the graphics
    // register again.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    RefreshGraphicsBelow();
}

void Canvas::RefreshGraphicsBelow() {
    // The graphics below may now belong to another canvas (for the ray casters).
    if (!gameObject()) return;
    for (UI::Graphic* g : gameObject()->GetComponentsInChildren<UI::Graphic>()) g->RefreshCanvasRegistration();
}

void Canvas::DriveRootRect() {
    RectTransform* rt = rectTransform();
    // Nested canvases and world space canvases keep the rectangle they were given.
    if (!rt || !isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
    // A camera canvas whose camera is unset falls back to the plain screen placement below.
    Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
    Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (camera) screen = camera->pixelRect().size();
    float s = scaleFactor_;
    rt->SetAnchorMin(Vector2::zero);
    rt->SetAnchorMax(Vector2::zero);
    rt->SetPivot(Vector2(0.5f, 0.5f));
    // The size is divided by the factor and the scale multiplied by it, so the canvas still covers
    // the screen: 1920 x 1080 at factor 2 is a 960 x 540 rectangle scaled by 2.
    rt->SetSizeDelta(screen / s);
    if (!camera) {
        rt->SetRotation(Quaternion::identity);
        rt->SetLocalScale(Vector3(s, s, s));
        rt->SetPosition(Vector3(screen.x / 2.0f, screen.y / 2.0f, 0.0f));
        return;
    }
    // In front of the camera at the plane distance, one canvas unit per screen pixel there.
    Transform* ct = camera->transform();
    // The height of the camera's view in world units; in perspective it grows with the plane
    // distance.
    float worldHeight = camera->orthographic ? 2.0f * camera->orthographicSize
                                             : 2.0f * planeDistance_ * std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
    // An orthographic size of 5 on 1000 pixels gives 10 / 1000 = 0.01 world units per pixel at
    // factor 1. A view without height falls back to the factor and avoids dividing by zero.
    float unit = screen.y > 0 ? worldHeight / screen.y * s : s;
    rt->SetRotation(ct->rotation());
    rt->SetLocalScale(Vector3(unit, unit, unit));
    rt->SetPosition(ct->position() + ct->forward() * planeDistance_);
}

// Lists the canvases that are drawn on their own, back to front: by sorting order, then by when
// they were enabled. Other nested canvases are drawn as part of the canvas above. The result is a
// new vector, so callers can loop over it while the live list changes.
std::vector<Canvas*> Canvas::DrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases().live)
        if (c->isActiveAndEnabled() && (c->isRootCanvas() || c->overrideSorting_)) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->enableSerial_ < b->enableSerial_;
    });
    return out;
}

std::vector<CanvasRenderer*> Canvas::CollectRenderers() const {
    std::vector<CanvasRenderer*> out;
    // An explicit stack gives a parent-first walk. An inactive object ends its branch, as does a
    // nested canvas that sorts itself; the starting object is exempt from that second test, or
    // such a canvas would collect nothing.
    std::vector<const GameObject*> stack{gameObject()};
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        if (!go->activeInHierarchy()) continue;
        if (go != gameObject()) {
            bool ownDraw = false;
            for (Canvas* c : go->GetComponents<Canvas>())
                if (c->isActiveAndEnabled() && c->overrideSorting_) ownDraw = true;
            if (ownDraw) continue;
        }
        for (CanvasRenderer* r : go->GetComponents<CanvasRenderer>()) out.push_back(r);
        const auto& kids = go->transform()->children();
        // Pushed in reverse so that the first child is popped, and so numbered, first.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    // The depth is the position in the walk: 0 is drawn first, and higher numbers lie on top.
    // Culled and empty renderers are numbered as well.
    for (std::size_t i = 0; i < out.size(); ++i) out[i]->absoluteDepth_ = static_cast<int>(i);
    return out;
}

namespace {

void ReadStencil(UIDrawItem& item, const Material* m) {
    // A material without stencil properties leaves the item's defaults in place.
    if (!m || !m->HasProperty("_StencilComp")) return;
    item.stencilRef = m->GetInt("_Stencil");
    item.stencilComp = m->GetInt("_StencilComp");
    item.stencilOp = m->GetInt("_StencilOp");
    // The masks are optional: a missing one becomes 255, all eight stencil bits, and a missing
    // colour mask becomes 15, all four channels.
    item.stencilReadMask = m->HasProperty("_StencilReadMask") ? m->GetInt("_StencilReadMask") : 255;
    item.stencilWriteMask = m->HasProperty("_StencilWriteMask") ? m->GetInt("_StencilWriteMask") : 255;
    item.colorMask = m->HasProperty("_ColorMask") ? m->GetInt("_ColorMask") : 15;
}

UIDrawItem MakeItem(const CanvasRenderer& r, Material* material) {
    UIDrawItem item;
    item.renderer = &r;
    Matrix4x4 m = r.transform()->localToWorldMatrix();
    item.vertices = r.vertices();
    // Positions are moved to world space in the item's own copy; the renderer keeps its local
    // vertices.
    for (UIVertex& v : item.vertices) v.position = m.MultiplyPoint3x4(v.position);
    item.indices = r.indices();
    item.material = material;
    item.texture = r.texture();
    item.color = r.GetColor();
    // Alpha inherited from above is multiplied in here, so 0.5 inherited on a colour alpha of 0.5
    // gives 0.25.
    item.color.a *= r.GetInheritedAlpha();
    item.hasClip = r.hasRectClipping();
    item.clipRect = r.clipRect();
    ReadStencil(item, material);
    return item;
}

} // namespace

std::vector<UIDrawItem> Canvas::BuildDrawList() const {
    // Called for its side effect of renumbering the depths; the returned list is not used.
    CollectRenderers();
    std::vector<UIDrawItem> out;
    // Depth first, so a renderer's pops come after everything below it.
    auto walk = [&](auto&& self, const GameObject* go, bool top) -> void {
        if (!go->activeInHierarchy()) return;
        if (!top)
            for (Canvas* c : go->GetComponents<Canvas>())
                if (c->isActiveAndEnabled() && c->overrideSorting_) return;
        CanvasRenderer* r = go->GetComponent<CanvasRenderer>();
        // A culled or empty renderer yields no item and no pops, but its children are still
        // walked.
        bool drawn = r && !r->cull() && !r->indices().empty();
        if (drawn) out.push_back(MakeItem(*r, r->GetMaterial(0)));
        for (Transform* child : go->transform()->children()) self(self, child->gameObject(), false);
        if (drawn && r->hasPopInstruction())
            for (int i = 0; i < r->popMaterialCount(); ++i) {
                // Repeats the renderer's mesh with a pop material once its children are out, so
                // that what the first item set up for them, such as a stencil mark, can be undone.
                UIDrawItem pop = MakeItem(*r, r->GetPopMaterial(i));
                pop.pop = true;
                out.push_back(std::move(pop));
            }
    };
    walk(walk, gameObject(), true);
    return out;
}

void Canvas::ForceUpdateCanvases() {
    // The root rectangles come first because the layout work in PerformUpdate depends on their
    // size. The callback runs in between, so changes it makes are picked up in the same frame.
    for (Canvas* c : DrawOrder()) c->DriveRootRect();
    if (willRenderCanvases) willRenderCanvases();
    UI::CanvasUpdateRegistry::PerformUpdate();
    // The drawing order is known from here on (the ray casters sort hits by it).
    for (Canvas* c : DrawOrder()) c->CollectRenderers();
}

} // namespace Zemble
