#include "platform/ui/Graphic.h"

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/CanvasUpdateRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT_WITH(Graphic, (ComponentOptions().DisallowMultiple().Requires<RectTransform>().Requires<CanvasRenderer>()),
                               ZEMBLE_FIELD(m_Material), ZEMBLE_FIELD_NAMED("m_Color", color_),
                               ZEMBLE_FIELD_NAMED("m_RaycastTarget", raycastTarget_))

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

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
    SetVerticesDirty();
}

Material* Graphic::material() const { return m_Material ? m_Material.get() : defaultMaterial(); }

void Graphic::SetMaterial(Material* value) {
    if (m_Material.get() == value) return;
    m_Material = value;
    SetMaterialDirty();
}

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

Canvas* Graphic::canvas() const {
    for (Transform* t = transform(); t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

CanvasRenderer* Graphic::canvasRenderer() const { return GetComponent<CanvasRenderer>(); }

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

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
    // Layout rebuilds come with the layout components; nothing to queue here yet.
}

void Graphic::SetVerticesDirty() {
    if (!IsActive()) return;
    vertsDirty_ = true;
    Queue();
    if (onDirtyVertices) onDirtyVertices();
}

void Graphic::SetMaterialDirty() { SetMaterialDirty(DirtyReason::Material); }

void Graphic::SetMaterialDirty(DirtyReason reason) {
    (void)reason;
    if (!IsActive()) return;
    materialDirty_ = true;
    Queue();
    if (onDirtyMaterial) onDirtyMaterial();
}

void Graphic::Rebuild(CanvasUpdate update) {
    if (update != CanvasUpdate::PreRender || !IsActive()) return;
    CanvasRenderer* r = canvasRenderer();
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
    if (r.width >= 0 && r.height >= 0) OnPopulateMesh(vh);
    else vh.Clear();
    for (IMeshModifier* m : GetComponents<IMeshModifier>()) m->ModifyMesh(vh);
}

void Graphic::UpdateGeometry() {
    VertexHelper vh;
    PopulateMesh(vh);
    if (!workerMesh_) {
        Mesh* mesh = Object::Create<Mesh>();
        mesh->SetName("Shared UI Mesh");
        workerMesh_ = mesh;
    }
    vh.FillMesh(*workerMesh_.get());
    canvasRenderer()->SetMesh(workerMesh_.get());
}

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
    if (!c || !c->pixelPerfect() || c->renderMode() == RenderMode::WorldSpace) return rt->rect();
    return RectTransformUtility::PixelAdjustRect(rt, c);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    Rect r = GetPixelAdjustedRect();
    Color32 c = Color32(color());
    vh.Clear();
    vh.AddVert(Vector3(r.xMin(), r.yMin(), 0), c, Vector2(0, 0));
    vh.AddVert(Vector3(r.xMin(), r.yMax(), 0), c, Vector2(0, 1));
    vh.AddVert(Vector3(r.xMax(), r.yMax(), 0), c, Vector2(1, 1));
    vh.AddVert(Vector3(r.xMax(), r.yMin(), 0), c, Vector2(1, 0));
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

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
        if (stopGroups) ignoreGroups = true;
        if (t->gameObject()->GetComponent<Canvas>() && t->gameObject()->GetComponent<Canvas>()->isRootCanvas()) break;
    }
    return true;
}

void Graphic::OnEnable() {
    CanvasRenderer* r = canvasRenderer();
    if (r) r->SetCull(false);
    SetAllDirty();
}

void Graphic::OnDisable() {
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    vertsDirty_ = false;
    materialDirty_ = false;
    if (CanvasRenderer* r = canvasRenderer()) r->Clear();
}

void Graphic::OnRectTransformDimensionsChange() {
    if (gameObject()->activeInHierarchy()) SetVerticesDirty();
}

void Graphic::OnBeforeTransformParentChanged() {}

void Graphic::OnTransformParentChanged() { SetAllDirty(); }

} // namespace Zemble::UI
