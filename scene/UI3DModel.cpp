/*
 * Lets 3D renderers appear inside a UI canvas by changing their layers, materials and sorting
 * orders. Enabling rebuilds everything from the hierarchy through Reset, Update then watches for
 * attachments that have gained children and for renderers that have moved away, and disabling puts
 * layers and materials back. The list rendererOrders is the centre of it: settings are pushed to
 * the renderers recorded there, and SetOverrideOrder turns their recorded orders into canvas
 * orders. Group membership and the clip mask follow the parents, so both are worked out again when
 * the parent changes.
 */
#include "scene/UI3DModel.h"

#include <algorithm>
#include <typeinfo>

#include "render/materials/MaterialMgr.h"
#include "render/materials/OptimizeShaderKeywordAsset.h"
#include "render/materials/ShaderProperty.h"
#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/engine/render/TrailRenderer.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "render/environment/scene/UI3DShadow.h"
#include "render/modules/SRPActor.h"
#include "render/modules/SRPEffect.h"
#include "render/pipeline/frame/PipelineQualityManager.h"
#include "framework/core/GameLayers.h"
#include "framework/core/IntRange.h"
#include "ui/OverrideOrderGroupMgr.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UI3DModel, ZEMBLE_FIELD(virtualLightDir))

namespace Takrel {

using Zemble::GameObject;
using Zemble::Renderer;
using Vesk::Rendering::SRP::Modules::SRPActor;
using Vesk::Rendering::SRP::Modules::SRPEffect;

namespace {

int EnableVirtualLightDirId() {
    // Looked up on first use and kept, so no shader call happens during static initialisation.
    static const int id = Zemble::Shader::PropertyToID("_EnableVirtualLightDir");
    return id;
}

int VirtualLightDirId() {
    static const int id = Zemble::Shader::PropertyToID("_VirtualLightDir");
    return id;
}

// The limit is on the squared length, so vectors shorter than 0.00001 count as zero. SetClipRect
// also uses it to decide that a rectangle has not moved.
bool IsZero(const Zemble::Vector4& v) { return v.sqrMagnitude() < 1e-10f; }

} // namespace

UI3DModel::RendererOrder::RendererOrder(Renderer* r, int order)
    : renderer(r), sortKey(r && r->gameObject()->GetComponent<Zemble::ParticleSystem>() ? Takrel::SaturatingAdd(order, kParticleOffset) : order) {}

GameObject* UI3DModel::GetTarget() { return IsAlive() ? gameObject() : nullptr; }

Zemble::RectTransform* UI3DModel::GetRectTransform() const {
    // Looked up on demand and kept; while nothing is found each call searches again.
    if (!rectTransform_) rectTransform_ = Zemble::Ref<Zemble::RectTransform>(GetComponent<Zemble::RectTransform>());
    return rectTransform_.get();
}

UI3DModel::RecordedRenderer* UI3DModel::Find(const Renderer* r) {
    for (auto& e : rendererOrders)
        if (e.renderer.get() == r) return &e;
    return nullptr;
}

bool UI3DModel::Manages(const Renderer* renderer) const {
    return std::any_of(rendererOrders.begin(), rendererOrders.end(), [&](const RecordedRenderer& e) { return e.renderer.get() == renderer; });
}

// Renderers on the terrain layer keep their layer and get none of the material settings.
bool UI3DModel::IsTerrainRenderer(const Renderer* r) { return r->gameObject()->layer() == GameLayers::UI3DTerrain(); }

void UI3DModel::ApplyModelLayer(Renderer* r) {
    if (!r || IsTerrainRenderer(r)) return;
    // Compares the exact runtime type, so a class derived from either of these would get the plain
    // model layer.
    const auto& kind = typeid(*r);
    bool effect = kind == typeid(Zemble::ParticleSystemRenderer) || kind == typeid(Zemble::TrailRenderer);
    r->gameObject()->SetLayer(effect ? GameLayers::UI3DEffect() : GameLayers::UI3D());
}

void UI3DModel::RestoreDefaultLayer(Renderer* r) {
    if (!r || IsTerrainRenderer(r)) return;
    r->gameObject()->SetLayer(GameLayers::Default());
}

void UI3DModel::Restore(Renderer* r) {
    RestoreDefaultLayer(r);
    // Runs for terrain renderers too, unlike the layer reset above.
    MaterialMgr::Instance().ResumeMaterialsKeywordsAndRenderQueue(r);
}

void UI3DModel::ApplyMaterial(Zemble::Material* m) const {
    if (!m) return;
    // A queue of 2450 is raised to 3000, while 3100 stays, so materials that already draw later
    // keep their place.
    if (m->renderQueue() <= 2999) m->SetRenderQueue(3000);
    // The direction is written only where the material has switched the feature on, with a small
    // tolerance because the switch is a float.
    if (m->HasProperty(EnableVirtualLightDirId()) && std::abs(m->GetFloat(EnableVirtualLightDirId()) - 1.0f) <= 0.0001f)
        m->SetVector(VirtualLightDirId(), Zemble::Vector4(virtualLightDir.x, virtualLightDir.y, virtualLightDir.z, 0));
    if (isSupportClip) {
        // A zero rectangle means no clipping: the switch goes to 0 and the old rectangle stays in
        // the material unused.
        bool zero = IsZero(clipRect);
        m->SetFloat(ShaderProperty::EnableClipRect(), zero ? 0.0f : 1.0f);
        m->SetFloat(ShaderProperty::ClipSpaceClipRect(), isClipSpaceClipRect ? 1.0f : 0.0f);
        if (!zero) m->SetVector(ShaderProperty::ClipRect(), clipRect);
    }
    auto* table = OptimizeShaderKeywordAsset::Instance();
    // Without the keyword table the grey mask cannot be looked up, so the material is handled as
    // if it were not grey.
    if (isGrey && table) {
        m->EnableKeyword(OptimizeShaderKeywordAsset::kPostEffectKeyword);
        m->SetFloat(OptimizeShaderKeywordAsset::kPostEffectProperty, static_cast<float>(table->GetKeywordMask("NormalGray")));
    } else {
        m->DisableKeyword(OptimizeShaderKeywordAsset::kPostEffectKeyword);
    }
}

void UI3DModel::ApplyMaterialSettings(Renderer* r) const {
    if (!r || IsTerrainRenderer(r)) return;
    for (auto& m : MaterialMgr::Instance().GetClonedMaterials(r)) ApplyMaterial(m.get());
}

void UI3DModel::ApplyAllMaterials() const {
    for (auto& e : rendererOrders)
        if (e.renderer) ApplyMaterialSettings(e.renderer.get());
}

void UI3DModel::Record(Renderer* r) {
    // The order is read before SetOverrideOrder overwrites it, and later calls always start from
    // this recorded value.
    rendererOrders.push_back({Zemble::Ref<Renderer>(r), r->sortingOrder, r->gameObject()->GetComponent<Zemble::ParticleSystem>() != nullptr});
}

void UI3DModel::CollectRenderers(GameObject* go) {
    for (auto* r : go->GetComponentsInChildren<Renderer>(true)) {
        ApplyModelLayer(r);
        // A repeated scan must not record a renderer twice, or an order already assigned by the
        // canvas would be taken for its own.
        if (!Find(r)) Record(r);
        ApplyMaterialSettings(r);
    }
}

void UI3DModel::CollectAttachments(GameObject* go) {
    for (auto* a : go->GetComponentsInChildren<Game::GameObjectAttach>(true)) {
        bool known = std::any_of(attachChildCounts.begin(), attachChildCounts.end(), [&](const WaitingAttach& w) { return w.attach.get() == a; });
        // The child count now is the baseline: ScanLoadedAttachments treats the attachment as
        // loaded once it has more children than this.
        if (!known) attachChildCounts.push_back({Zemble::Ref<Game::GameObjectAttach>(a), a->transform()->childCount()});
        a->SetUI3DModel(this);
    }
}

void UI3DModel::SetActorsInUI(GameObject* go, bool on) {
    // The override is 0 while the actors belong to the UI and -1 when they are let go.
    for (auto* actor : go->GetComponentsInChildren<SRPActor>(true)) actor->SetOverrideCalcRenderingFlag(on ? 0 : -1);
}

void UI3DModel::SetAnimatorCullingMode(GameObject* go, Zemble::AnimatorCullingMode mode) {
    if (auto* animator = go->GetComponentInChildren<Zemble::Animator>()) animator->SetCullingMode(mode);
}

void UI3DModel::SetIsGrey(bool grey) {
    if (grey == isGrey) return;
    isGrey = grey;
    ApplyAllMaterials();
}

void UI3DModel::SetIsSupportClip(bool support) {
    if (support == isSupportClip) return;
    isSupportClip = support;
    UpdateClipParent();
}

void UI3DModel::OnAddGameobject(GameObject* go) {
    if (!go) return;
    CollectRenderers(go);
    CollectAttachments(go);
    SetActorsInUI(go, true);
    MarkOrderGroupDirty();
    // Only the first add records the mode; on a second one the animator is already at
    // AlwaysAnimate, and the real mode would be lost.
    bool recorded = std::any_of(animatorCullingModes.begin(), animatorCullingModes.end(), [&](const CullingRecord& c) { return c.object.get() == go; });
    if (!recorded)
        if (auto* animator = go->GetComponentInChildren<Zemble::Animator>())
            animatorCullingModes.push_back({Zemble::Ref<GameObject>(go), animator->cullingMode()});
    SetAnimatorCullingMode(go, Zemble::AnimatorCullingMode::AlwaysAnimate);
}

void UI3DModel::OnRemoveGameObject(GameObject* go) {
    if (!go) return;
    for (auto* r : go->GetComponentsInChildren<Renderer>(true)) {
        auto it = std::find_if(rendererOrders.begin(), rendererOrders.end(), [&](const RecordedRenderer& e) { return e.renderer.get() == r; });
        // Renderers this model never recorded are left alone, since it has no claim on their layer
        // or materials.
        if (it == rendererOrders.end()) continue;
        rendererOrders.erase(it);
        Restore(r);
    }
    for (auto* a : go->GetComponentsInChildren<Game::GameObjectAttach>(true))
        std::erase_if(attachChildCounts, [&](const WaitingAttach& w) { return w.attach.get() == a; });
    SetActorsInUI(go, false);
    auto it = std::find_if(animatorCullingModes.begin(), animatorCullingModes.end(), [&](const CullingRecord& c) { return c.object.get() == go; });
    if (it != animatorCullingModes.end()) {
        // Copied out first, because erasing the record invalidates the iterator.
        auto mode = it->mode;
        animatorCullingModes.erase(it);
        SetAnimatorCullingMode(go, mode);
    } else {
        // With no recorded mode the animator gets a fixed one, so it does not stay at
        // AlwaysAnimate.
        SetAnimatorCullingMode(go, Zemble::AnimatorCullingMode::CullUpdateTransforms);
    }
}

void UI3DModel::RefreshGameObjectAttach(Game::GameObjectAttach* attach) {
    if (!attach) return;
    bool known = std::any_of(attachChildCounts.begin(), attachChildCounts.end(), [&](const WaitingAttach& w) { return w.attach.get() == attach; });
    // The baseline is 0 here, so children already present make the next scan pick the attachment
    // up.
    if (!known) attachChildCounts.push_back({Zemble::Ref<Game::GameObjectAttach>(attach), 0});
}

void UI3DModel::RefreshGameObjectRenderers(Game::GameObjectAttach* attach) {
    if (!attach) return;
    for (auto* r : attach->gameObject()->GetComponentsInChildren<Renderer>(true)) {
        // Known renderers are skipped entirely, whereas CollectRenderers applies layer and
        // materials to them again.
        if (Find(r)) continue;
        ApplyModelLayer(r);
        Record(r);
        ApplyMaterialSettings(r);
    }
}

void UI3DModel::ClearGameObjectAttach(Game::GameObjectAttach* attach) {
    std::erase_if(attachChildCounts, [&](const WaitingAttach& w) { return w.attach.get() == attach; });
}

// Ranks the recorded orders and hands out consecutive canvas orders from the given start, equal
// keys sharing one. Keys 0, 0 and 5 with order 100 and maxOrder 200 become 100, 100 and 101, and
// used is 1: it counts the steps after the first value, not the values.
void UI3DModel::SetOverrideOrder(int order, int interval, int maxOrder, int& used) {
    (void)interval;
    used = 0;
    if (rendererOrders.empty()) return;
    std::vector<RendererOrder>& records = orderScratch_;
    records.clear();
    for (auto& e : rendererOrders) records.emplace_back(e.renderer.get(), e.order, e.particle);
    // The sort is not stable, which does no harm because equal keys receive the same order.
    std::sort(records.begin(), records.end(), [](const RendererOrder& a, const RendererOrder& b) { return a.sortKey < b.sortKey; });
    // maxOrder itself is excluded. With maxOrder 102, four distinct keys from 100 become 100, 101,
    // 101 and 101, so the ones at the end share the cap while used still rises to 3.
    const int cap = Takrel::SaturatingAdd(maxOrder, -1);
    int current = std::min(cap, order);
    int previous = records.front().sortKey;
    for (auto& rec : records) {
        if (!rec.renderer) continue;
        if (rec.sortKey == previous) {
            rec.renderer->sortingOrder = current;
        } else {
            current = std::min(cap, Takrel::SaturatingAdd(current, 1));
            rec.renderer->sortingOrder = current;
            ++used;
            previous = rec.sortKey;
        }
    }
    PlaceClearZDepthCanvas();
}

// Puts the depth-clearing canvas on the last order of the group's range: a group order of 1000
// with an interval of 100 gives 1099. Groups without such a child are left unchanged.
void UI3DModel::PlaceClearZDepthCanvas() {
    if (!groupCanvas) return;
    Zemble::Transform* child = groupCanvas->transform()->Find("UIClearZDepth");
    if (!child) return;
    child->gameObject()->SetActive(true);
    clearZDepthCanvas = Zemble::Ref<Zemble::Canvas>(child->gameObject()->GetComponent<Zemble::Canvas>());
    if (!clearZDepthCanvas) return;
    clearZDepthCanvas->SetOverrideSorting(true);
    clearZDepthCanvas->SetSortingOrder(
        Takrel::SaturatingAdd(groupCanvas->sortingOrder(), OverrideOrderGroupMgr::Instance().GroupCanvasOrderInterval(), -1));
}

void UI3DModel::UpdateClipParent() {
    if (!isSupportClip || !isActiveAndEnabled()) return;
    Zemble::UI::RectMask2D* mask = nullptr;
    for (auto* m : gameObject()->GetComponentsInParent<Zemble::UI::RectMask2D>())
        if (m->isActiveAndEnabled()) {
            // The search stops at the first enabled mask among the parents; disabled ones are
            // passed over.
            mask = m;
            break;
        }
    // An unchanged mask returns here, so the model is not registered with it again.
    if (mask == parentMask.get() && (mask || !parentMask)) return;
    if (parentMask) parentMask->RemoveClippable(this);
    parentMask = nullptr;
    if (mask) {
        mask->AddClippable(this);
        parentMask = Zemble::Ref<Zemble::UI::RectMask2D>(mask);
    }
}

void UI3DModel::DetachClipParent() {
    if (!isSupportClip) return;
    if (parentMask) parentMask->RemoveClippable(this);
    parentMask = nullptr;
    // Forgetting the rectangle makes the next one count as a change, so it is written to the
    // materials.
    clipRect = Zemble::Vector4();
}

void UI3DModel::SetClipRect(const Zemble::Rect& rect, bool validRect) {
    if (!canvasTransform || !isSupportClip) return;
    Zemble::Vector4 next;
    // Clip space only for the rectangle a world camera just projected; world space otherwise.
    bool clipSpace = false;
    if (validRect) {
        // The opposite corners are packed as x, y, x, y. A rectangle at (-50, -20) sized 100 by 40
        // gives the canvas points (-50, -20) and (50, 20) before they are transformed.
        Zemble::Vector3 a = canvasTransform->TransformPoint({rect.x, rect.y, 0});
        Zemble::Vector3 b = canvasTransform->TransformPoint({rect.x + rect.width, rect.y + rect.height, 0});
        next = Zemble::Vector4(a.x, a.y, b.x, b.y);
        if (groupCanvas && groupCanvas->worldCamera()) {
            Zemble::Vector3 sa = groupCanvas->worldCamera()->WorldToScreenPoint(a);
            Zemble::Vector3 sb = groupCanvas->worldCamera()->WorldToScreenPoint(b);
            next = Zemble::Vector4(sa.x, sa.y, sb.x, sb.y);
            clipSpace = true;
        }
    }
    // The space flag is compared as well, since the same numbers mean another area in the other
    // space. Returning here saves a write to every material.
    if (IsZero(next - clipRect) && clipSpace == isClipSpaceClipRect) return;
    clipRect = next;
    isClipSpaceClipRect = clipSpace;
    ApplyAllMaterials();
}

void UI3DModel::JoinOrderGroup() {
    auto& mgr = OverrideOrderGroupMgr::Instance();
    // Leaves the old group while groupCanvas still names it; clearing the reference first would
    // lose which group to leave.
    mgr.RemoveFromGroup(groupCanvas.get(), this);
    canvasTransform = nullptr;
    groupCanvas = nullptr;
    auto scalers = gameObject()->GetComponentsInParent<Zemble::UI::CanvasScaler>(true);
    // Outside a scaled canvas there is no group and no canvas transform, and SetClipRect then
    // ignores its calls.
    if (scalers.empty()) return;
    groupCanvas = Zemble::Ref<Zemble::Canvas>(mgr.AddToGroup(this));
    canvasTransform = Zemble::Ref<Zemble::Transform>(scalers.front()->transform());
}

void UI3DModel::MarkOrderGroupDirty() { OverrideOrderGroupMgr::Instance().SetGroupCanvasDirty(groupCanvas.get()); }

// Lets go of renderers whose nearest UI3DModel is no longer this one. With another model above
// them they are dropped untouched, because that model now owns their layer and materials; with
// none they are restored first, except under a UI3DShadow, where they stay recorded.
void UI3DModel::PruneRenderers() {
    std::vector<const Renderer*> dropped;
    for (auto& e : rendererOrders) {
        Renderer* r = e.renderer.get();
        if (!r) continue;
        UI3DModel* nearest = r->gameObject()->GetComponentInParent<UI3DModel>(true);
        if (nearest == this) continue;
        if (!nearest) {
            if (r->gameObject()->GetComponentInParent<Vesk::Rendering::UI3DShadow>(true)) continue;
            Restore(r);
        }
        dropped.push_back(r);
    }
    if (dropped.empty()) return;
    // Erased in a second pass, so the loop above never changes the list it is walking.
    std::erase_if(rendererOrders, [&](const RecordedRenderer& e) {
        return e.renderer && std::find(dropped.begin(), dropped.end(), e.renderer.get()) != dropped.end();
    });
}

void UI3DModel::PruneAttachments() {
    std::erase_if(attachChildCounts, [&](const WaitingAttach& w) {
        return w.attach && w.attach->gameObject()->GetComponentInParent<UI3DModel>(true) != this;
    });
}

void UI3DModel::ScanLoadedAttachments() {
    lastAttachScanTime = Zemble::Time::time();
    // Gathered first because ClearGameObjectAttach erases from attachChildCounts, which would
    // break a loop over that list.
    std::vector<Game::GameObjectAttach*> loaded;
    for (auto& w : attachChildCounts)
        if (w.attach && w.attach->transform()->childCount() > w.childCount) loaded.push_back(w.attach.get());
    if (loaded.empty()) return;
    for (auto* a : loaded) {
        ClearGameObjectAttach(a);
        if (auto* effect = a->gameObject()->GetComponentInChildren<SRPEffect>(true)) effect->SetOverrideQualityLevel(0);
        CollectRenderers(a->gameObject());
    }
    // The new renderers have no canvas order yet, so the group is asked to work its orders out
    // again.
    MarkOrderGroupDirty();
}

void UI3DModel::Update() {
    // Calls within 0.1 seconds of the last attachment scan do nothing, which spares the hierarchy
    // searches on those frames.
    if (Zemble::Time::time() - lastAttachScanTime < 0.1f) return;
    if (!attachChildCounts.empty()) ScanLoadedAttachments();
    PruneRenderers();
    PruneAttachments();
}

void UI3DModel::ReleaseAll() {
    // Pruning comes first so that renderers already taken over by another model are not reset to
    // the default layer below.
    PruneRenderers();
    PruneAttachments();
    for (auto& w : attachChildCounts)
        if (w.attach)
            if (auto* effect = w.attach->gameObject()->GetComponentInChildren<SRPEffect>(true)) effect->SetOverrideQualityLevel(-1);
    attachChildCounts.clear();
    for (auto& e : rendererOrders)
        if (e.renderer) Restore(e.renderer.get());
    rendererOrders.clear();
    // Has to come before groupCanvas is cleared, as the group is found by it.
    OverrideOrderGroupMgr::Instance().RemoveFromGroup(groupCanvas.get(), this);
    lastAttachScanTime = 0;
    isGrey = false;
    canvasTransform = nullptr;
    groupCanvas = nullptr;
    clipRect = Zemble::Vector4();
    isClipSpaceClipRect = false;
}

void UI3DModel::Reset() {
    ReleaseAll();
    animatorCullingModes.clear();
    // The group is joined before collecting, so that the dirty mark at the end reaches the canvas
    // the model now belongs to.
    JoinOrderGroup();
    rendererOrders.clear();
    CollectRenderers(gameObject());
    attachChildCounts.clear();
    CollectAttachments(gameObject());
    MarkOrderGroupDirty();
}

void UI3DModel::Awake() {
    // A direction that is already set wins; the light is consulted only for a zero one, and
    // without a light it stays zero.
    if (!(virtualLightDir == Zemble::Vector3())) return;
    if (auto* light = GameObject::Find("GameRoot/UI3DModelLight")) virtualLightDir = light->transform()->forward();
}

void UI3DModel::OnEnable() {
    Reset();
    UpdateClipParent();
    // Matched by the -1 in OnDisable; the count drifts if either call is dropped.
    Vesk::Rendering::SRP::PipelineQualityManager::Instance().AddUIModelCount(1);
    SetActorsInUI(gameObject(), true);
}

void UI3DModel::OnDisable() {
    ReleaseAll();
    // Unregisters from the mask, so a disabled model gets no more rectangles from it.
    DetachClipParent();
    Vesk::Rendering::SRP::PipelineQualityManager::Instance().AddUIModelCount(-1);
}

void UI3DModel::OnTransformParentChanged() {
    JoinOrderGroup();
    // Marks the newly joined group, which is why it follows JoinOrderGroup.
    MarkOrderGroupDirty();
    UpdateClipParent();
}

} // namespace Takrel
