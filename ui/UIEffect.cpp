/*
 * Collects the renderers below the object once, in Awake, together with the sorting orders they
 * were authored with, and SetOverrideOrder later maps those onto the range the group grants. Clip,
 * alpha, depth-test and mask stencil changes are written into per-renderer material copies, and
 * the first, second and fourth leave a state behind that TryResumeSharedMaterials consults before
 * giving the copies back. A new parent undoes the clip and stencil state, leaves the old group,
 * looks up the root again and joins the new group. Enabling and disabling pair the bloom count and
 * the helper graphic placed under a mask.
 */
#include "ui/UIEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "ui/ClearMaskGraphic.h"
#include "framework/core/GameLayers.h"
#include "framework/core/IntRange.h"
#include "ui/GameUIServices.h"
#include "ui/OverrideOrderGroupMgr.h"
#include "ui/UIOverrideOrder.h"

ZEMBLE_REGISTER_COMPONENT(UIEffect, ZEMBLE_FIELD(IsIgnoreTimeScale), ZEMBLE_FIELD(isOffZTest), ZEMBLE_FIELD(orderOffset),
                          ZEMBLE_FIELD(isCloseBloom), ZEMBLE_FIELD(isIgnoreCulling), ZEMBLE_FIELD(useScreenSpaceClip))

const UIEffect::StencilProperty UIEffect::kStencilProperties[kStencilPropertyCount] = {
    {"_StencilComp", 8, 8}, {"_Stencil", 0, 2}, {"_StencilOp", 0, 2},
    {"_StencilWriteMask", 255, 255}, {"_StencilReadMask", 255, 255}, {"_ColorMask", 15, 15},
};

namespace {

// The nearest mask strictly above t.
Zemble::UI::Mask* MaskAbove(Zemble::Transform* t) {
    for (t = t ? t->parent() : nullptr; t; t = t->parent())
        if (auto* mask = t->gameObject()->GetComponent<Zemble::UI::Mask>()) return mask;
    return nullptr;
}

// The nearest mask at or above t.
Zemble::UI::Mask* MaskAtOrAbove(Zemble::Transform* t) {
    for (; t; t = t->parent())
        if (auto* mask = t->gameObject()->GetComponent<Zemble::UI::Mask>()) return mask;
    return nullptr;
}

// Disabling and re-enabling a mask makes it build its stencil again.
void RebuildMask(Zemble::UI::Mask* mask) {
    mask->SetEnabled(false);
    mask->SetEnabled(true);
}

} // namespace

UIEffect::~UIEffect() = default;

// Gives null once the effect is no longer alive, so a holder of the interface can tell that its
// target is gone.
Zemble::GameObject* UIEffect::GetTarget() { return IsAlive() ? gameObject() : nullptr; }

// The cast holds because EnsureClearMask is the one place that stores an object here, and it
// stores a ClearMaskGraphic.
ClearMaskGraphic* UIEffect::clearMask() const { return static_cast<ClearMaskGraphic*>(clearMask_.get()); }

bool UIEffect::MaterialWorkAllowed() {
    if (!Zemble::Application::isPlaying()) return false;
    if (GameUIServices::hasMaterialProvider()) return true;
    // Shared by all effects, so a missing service produces one warning in total rather than one
    // per effect and frame.
    static bool logged = false;
    if (!logged) {
        logged = true;
        Zemble::Debug::LogWarning("UIEffect: no material service installed; material changes are skipped");
    }
    return false;
}

Zemble::Material* UIEffect::ClonedMaterialOf(Zemble::Renderer* renderer) { return GameUIServices::getClonedMaterial(renderer); }

// Spreads the renderers over consecutive orders from the given one, keeping equal authored orders
// equal. With order 10, orderOffset 0 and ample room, authored orders 0, 0, 5 become 10, 10, 11
// and used is 1: it counts the steps beyond the first order, not the renderers.
void UIEffect::SetOverrideOrder(int order, int /*interval*/, int maxOrder, int& used) {
    used = 0;
    // Awake joins the group before it collects the renderers, so a list sorted while still empty
    // is built again once there are some.
    if (!sortedBuilt_ || (sortedRenderers_.empty() && !rendererOrders_.empty())) {
        sortedRenderers_ = rendererOrders_;
        // Sorts by the authored orders saved in Awake. The live sortingOrder can't serve here,
        // since the loop below overwrites it.
        std::stable_sort(sortedRenderers_.begin(), sortedRenderers_.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
        sortedBuilt_ = true;
    }
    if (sortedRenderers_.empty()) return;
    // maxOrder is exclusive: with 100, the highest order handed out before the offset is 99, and
    // further steps stay on 99.
    const int cap = Takrel::SaturatingAdd(maxOrder, -1);
    int current = std::min(cap, order);
    int previous = sortedRenderers_.front().second;
    for (auto& [renderer, initial] : sortedRenderers_) {
        Zemble::Renderer* r = renderer.get();
        // A destroyed renderer is passed over without touching previous, so it uses up no order of
        // its own.
        if (!r) continue;
        if (initial != previous) {
            current = std::min(cap, Takrel::SaturatingAdd(current, 1));
            ++used;
        }
        // The offset comes after the cap, so it can move a renderer outside the granted range on
        // purpose of its setting; saturation keeps the sum from overflowing.
        r->sortingOrder = Takrel::SaturatingAdd(current, orderOffset);
        previous = initial;
    }
}

// Turns the rectangle from the root's local space into two opposite world corners. A rectangle at
// (10, 20) sized 100 by 50 gives the local corners (10, 20) and (110, 70), which TransformPoint
// then converts.
void UIEffect::SetClipRect(const Zemble::Rect& clipRect, bool validRect) {
    Zemble::Transform* root = rootTransform_.get();
    // The root is the nearest CanvasScaler's transform found by ParentChanged; without one there
    // is no space to convert from, and even the base class is not told of the clip.
    if (!root) return;
    Zemble::UI::MaskableGraphic::SetClipRect(clipRect, validRect);
    if (validRect) {
        clipEnabled_ = true;
        const Zemble::Vector3 a = root->TransformPoint(Zemble::Vector3(clipRect.x, clipRect.y, 0.0f));
        const Zemble::Vector3 b = root->TransformPoint(Zemble::Vector3(clipRect.x + clipRect.width, clipRect.y + clipRect.height, 0.0f));
        Zemble::Vector4 clip(a.x, a.y, b.x, b.y);
        float screen = 0.0f;
        Zemble::Camera* camera = groupCanvas_ ? groupCanvas_->worldCamera() : nullptr;
        // Without a camera on the group's canvas the corners stay in world space, and the flag
        // stays 0 so that the material reads them that way.
        if (useScreenSpaceClip && camera) {
            const Zemble::Vector2 sa = Zemble::RectTransformUtility::WorldToScreenPoint(camera, a);
            const Zemble::Vector2 sb = Zemble::RectTransformUtility::WorldToScreenPoint(camera, b);
            clip = Zemble::Vector4(sa.x, sa.y, sb.x, sb.y);
            screen = 1.0f;
        }
        ForEachMaterialCopy([&](Zemble::Material& m) {
            m.SetFloat("_EnableClipRect", 1.0f);
            m.SetFloat("_ClipSpaceClipRect", screen);
            m.SetVector("_ClipRect", clip);
        });
    } else if (clipEnabled_) {
        // No clip any more: the copies made for it can go back.
        clipEnabled_ = false;
        // The copies are told to stop clipping before TryResumeSharedMaterials may hand them back.
        ForEachMaterialCopy([](Zemble::Material& m) { m.SetFloat("_EnableClipRect", 0.0f); });
    }
    TryResumeSharedMaterials();
}

void UIEffect::Cull(const Zemble::Rect& clipRect, bool validRect) {
    // Returning before the base class leaves its cull state as it is, so the listener added in
    // Awake isn't triggered and the renderers keep their enabled state.
    if (isIgnoreCulling) return;
    Zemble::UI::MaskableGraphic::Cull(clipRect, validRect);
}

void UIEffect::SetRenderersEnabled(bool enabled) {
    for (auto& [renderer, order] : rendererOrders_)
        if (Zemble::Renderer* r = renderer.get()) r->SetEnabled(enabled);
}

void UIEffect::TryResumeSharedMaterials() {
    // One copy per renderer carries all of these changes, so it can go back only when none of them
    // is active. With the clip gone but alpha at 0.5, for example, the copies stay.
    if (isOffZTest || clipEnabled_ || alphaMultiplier_ != 1.0f || stencilResetPending_) return;
    if (!MaterialWorkAllowed()) return;
    for (auto& [renderer, order] : rendererOrders_)
        if (Zemble::Renderer* r = renderer.get()) GameUIServices::resumeSharedMaterials(r);
}

// Undoes the clip and the mask stencil, both of which depend on the parents. Alpha is left alone,
// because UpdateAlpha compares against the value last written.
void UIEffect::ResetMaterialState() {
    if (!clipEnabled_ && !stencilResetPending_) return;
    if (clipEnabled_) {
        clipEnabled_ = false;
        ForEachMaterialCopy([](Zemble::Material& m) { m.SetFloat("_EnableClipRect", 0.0f); });
    }
    if (stencilResetPending_) {
        stencilResetPending_ = false;
        ForEachMaterialCopy([](Zemble::Material& m) {
            // A shader may lack some of the stencil properties, so each is tested before it is
            // written.
            for (const StencilProperty& p : kStencilProperties)
                if (m.HasProperty(p.name)) m.SetFloat(p.name, static_cast<float>(p.defaultValue));
        });
    }
    TryResumeSharedMaterials();
}

void UIEffect::CollectCanvasGroups() {
    canvasGroups_.clear();
    // Starts at the effect's own object and goes up to the root; disabled groups are left out, so
    // they don't dim the effect.
    for (Zemble::Transform* t = transform(); t; t = t->parent())
        if (auto* group = t->gameObject()->GetComponent<Zemble::CanvasGroup>(); group && group->isActiveAndEnabled())
            canvasGroups_.emplace_back(group);
}

// Multiplies the alphas of the collected groups: two nested groups at 0.5 each give 0.25. An empty
// list gives 1, the value at which alpha no longer holds on to the copies.
void UIEffect::UpdateAlpha() {
    float alpha = 1.0f;
    for (auto& group : canvasGroups_)
        if (Zemble::CanvasGroup* g = group.get()) alpha *= g->alpha();
    // Materials are written just on a change, so that an unchanged alpha doesn't request copies
    // for every renderer.
    if (alpha != alphaMultiplier_) {
        alphaMultiplier_ = alpha;
        ForEachMaterialCopy([alpha](Zemble::Material& m) { m.SetFloat("_AlphaMultiplier", alpha); });
    }
    TryResumeSharedMaterials();
}

void UIEffect::ApplyZTest() {
    if (!isOffZTest) return;
    ForEachMaterialCopy([](Zemble::Material& m) { m.SetFloat("_ZTest", 8.0f); });
}

void UIEffect::LeaveGroup() {
    // Removal needs the same canvas that AddToGroup returned, so this has to run before
    // groupCanvas_ is cleared or replaced.
    if (inGroup_ && groupCanvas_) OverrideOrderGroupMgr::Instance().RemoveFromGroup(groupCanvas_.get(), this);
    inGroup_ = false;
    groupCanvas_ = nullptr;
}

// The order matters: the old state is reset and the old group left while groupCanvas_ still names
// it, and only then are the root and group looked up from the new parents.
void UIEffect::ParentChanged() {
    ResetMaterialState();
    LeaveGroup();
    rootTransform_ = nullptr;
    for (Zemble::Transform* t = transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Zemble::UI::CanvasScaler>()) {
            // The walk includes the effect's own object and stops at the nearest scaler. If there
            // is none, the effect stays ungrouped and SetClipRect does nothing.
            rootTransform_ = t;
            break;
        }
    if (rootTransform_) {
        groupCanvas_ = OverrideOrderGroupMgr::Instance().AddToGroup(this);
        inGroup_ = groupCanvas_ != nullptr;
        OverrideOrderGroupMgr::Instance().SetGroupCanvasDirty(groupCanvas_.get());
    }
    CollectCanvasGroups();
    // DropClearMask starts from the helper's own parent, so it still finds the old mask after the
    // effect has moved.
    DropClearMask();
    EnsureClearMask();
}

// Makes sure the nearest active mask above has one ClearMaskGraphic below it, shared by the
// effects under that mask. clearMask_ is set only in the effect that created the graphic; the
// others find it here and return.
void UIEffect::EnsureClearMask() {
    if (!Zemble::Application::isPlaying() || !isSupportMask_) return;
    Zemble::UI::Mask* mask = MaskAbove(transform());
    if (!mask || !mask->isActiveAndEnabled()) return;
    ClearMaskGraphic* existing = nullptr;
    // Inactive children are searched too, so a hidden helper isn't duplicated.
    for (ClearMaskGraphic* g : mask->gameObject()->GetComponentsInChildren<ClearMaskGraphic>(true)) {
        existing = g;
        break;
    }
    // A helper of our own that isn't the one found here belongs to another place, such as a former
    // mask, and is removed first.
    if (clearMask() && clearMask() != existing) {
        Zemble::Object::Destroy(clearMask()->gameObject());
        clearMask_ = nullptr;
    }
    if (existing) return;
    Zemble::GameObject* go = Zemble::GameObject::Create("ClearMask");
    auto* rt = go->AddComponent<Zemble::RectTransform>();
    // Passing false keeps the local values of the new transform instead of preserving its world
    // placement.
    rt->SetParent(mask->transform(), false);
    clearMask_ = go->AddComponent<ClearMaskGraphic>();
    go->AddComponent<UIOverrideOrder>();
    // The mask was set up before this child existed, so it is rebuilt once the helper is complete.
    RebuildMask(mask);
}

// Removes the helper only if this effect created it and no other active effect below the mask
// still supports masking.
void UIEffect::DropClearMask() {
    ClearMaskGraphic* clear = clearMask();
    if (!clear || !clear->transform()->parent()) return;
    Zemble::UI::Mask* mask = MaskAtOrAbove(clear->transform()->parent());
    if (!mask || !mask->isActiveAndEnabled()) return;
    // The effect asking is the one that no longer needs it: any other one keeps it.
    for (UIEffect* effect : mask->gameObject()->GetComponentsInChildren<UIEffect>(false))
        if (effect != this && effect->isSupportMask_) return;
    Zemble::Object::Destroy(clear->gameObject());
    clearMask_ = nullptr;
    RebuildMask(mask);
}

void UIEffect::SetIsSupportMask(bool value) {
    if (value == isSupportMask_) return;
    // Dropping works with either flag value, since it ignores this effect, but EnsureClearMask
    // reads the flag and so must come after the assignment.
    DropClearMask();
    isSupportMask_ = value;
    EnsureClearMask();
    SetMaterialDirty();
}

// Carries the stencil values that the UI system computed for this graphic over to the renderers,
// which the UI system doesn't draw itself.
void UIEffect::GraphicUpdateComplete() {
    Zemble::UI::MaskableGraphic::GraphicUpdateComplete();
    Zemble::Material* rendered = materialForRendering();
    if (!rendered || rendered == material()) return;  // no stencil variant of its own
    Zemble::UI::Mask* mask = MaskAbove(transform());
    Zemble::UI::Graphic* maskGraphic = mask ? mask->graphic() : nullptr;
    Zemble::CanvasRenderer* cr = maskGraphic ? maskGraphic->canvasRenderer() : nullptr;
    // No pop material means there is no unmasking step to remove, and the copies are left as they
    // are.
    if (!cr || cr->popMaterialCount() == 0) return;
    // Takes away the mask's step that would undo its stencil after its children.
    cr->SetPopMaterialCount(0);
    cr->SetHasPopInstruction(false);
    ForEachMaterialCopy([rendered](Zemble::Material& m) {
        for (const StencilProperty& p : kStencilProperties)
            if (rendered->HasProperty(p.name) && m.HasProperty(p.name)) m.SetInt(p.name, rendered->GetInt(p.name));
    });
    // Marks the copies as carrying mask values, so they aren't handed back until
    // ResetMaterialState has written the defaults.
    stencilResetPending_ = true;
}

void UIEffect::Awake() {
    Zemble::UI::MaskableGraphic::Awake();
    SetRaycastTarget(false);
    if (Zemble::Application::isPlaying()) ParentChanged();
    const int layer = GameLayers::UIEffect1();
    // Inactive children are included, because the list isn't collected again later. A negative
    // layer means none is available, and the objects keep theirs.
    for (Zemble::Renderer* r : gameObject()->GetComponentsInChildren<Zemble::Renderer>(true)) {
        if (layer >= 0) r->gameObject()->SetLayer(layer);
        rendererOrders_.emplace_back(r, r->sortingOrder);
    }
    // Its listeners run from a snapshot: an earlier one may have destroyed this effect.
    onCullStateChanged += CullStateChangedEvent(CullStateChangedEvent::Base([this, alive = Zemble::AliveCheck(this)](bool culled) {
        if (alive) SetRenderersEnabled(!culled);
    }));
}

void UIEffect::OnEnable() {
    Zemble::UI::MaskableGraphic::OnEnable();
    // Clip and stencil left from before are cleared first; the groups must then be collected
    // before UpdateAlpha multiplies them.
    ResetMaterialState();
    CollectCanvasGroups();
    UpdateAlpha();
    ApplyZTest();
    // bloomCounted_ pairs each +1 with one -1, even if isCloseBloom is changed while the effect is
    // enabled.
    if (Zemble::Application::isPlaying() && !isCloseBloom && !bloomCounted_) {
        bloomFrameCounter_ = 0;
        bloomStencilApplied_ = false;
        bloomCounted_ = true;
        GameUIServices::addUIEffectCount(1);
    }
    EnsureClearMask();
}

void UIEffect::OnDisable() {
    Zemble::UI::MaskableGraphic::OnDisable();
    // What was counted in is counted out, whatever isCloseBloom says now.
    if (bloomCounted_) {
        bloomFrameCounter_ = 0;
        bloomStencilApplied_ = false;
        bloomCounted_ = false;
        GameUIServices::addUIEffectCount(-1);
    }
    DropClearMask();
}

void UIEffect::OnDestroy() {
    Zemble::UI::MaskableGraphic::OnDestroy();
    // Groups are joined only in play mode, so there is nothing to leave outside it.
    if (Zemble::Application::isPlaying()) LeaveGroup();
    canvasGroups_.clear();
}

void UIEffect::OnTransformParentChanged() {
    Zemble::UI::MaskableGraphic::OnTransformParentChanged();
    if (Zemble::Application::isPlaying()) ParentChanged();
}

void UIEffect::OnCanvasGroupChanged() {
    Zemble::UI::MaskableGraphic::OnCanvasGroupChanged();
    CollectCanvasGroups();
    UpdateAlpha();
}

// The graphic exists for its clip, cull and material callbacks; an empty mesh keeps it from
// drawing a rectangle itself.
void UIEffect::OnPopulateMesh(Zemble::VertexHelper& vh) { vh.Clear(); }

// Steps the particles by real time while the time scale is practically zero. Going from 12.50 to
// 12.52 seconds simulates 0.02.
void UIEffect::RunInRealTime() {
    if (!IsIgnoreTimeScale) return;
    const float now = Zemble::Time::realtimeSinceStartup();
    realDeltaTime_ = now - lastRealTime_;
    // Updated in unpaused frames too, so a pause that begins while the effect is running starts
    // with one frame's time.
    lastRealTime_ = now;
    if (std::fabs(Zemble::Time::timeScale()) >= 0.000001f) return;
    // Searched on the first paused frame and kept, so particle systems added later are not picked
    // up.
    if (!particlesFound_) {
        for (Zemble::ParticleSystem* p : gameObject()->GetComponentsInChildren<Zemble::ParticleSystem>(true))
            particleSystems_.emplace_back(p);
        particlesFound_ = true;
    }
    for (auto& system : particleSystems_)
        if (Zemble::ParticleSystem* p = system.get()) {
            p->Simulate(realDeltaTime_, false, false);
            p->Play(false);
        }
}

void UIEffect::CountBloomFrame() {
    if (!Zemble::Application::isPlaying() || isCloseBloom || bloomStencilApplied_) return;
    // With kBloomFrames at 20, the first 19 updates return here and the 20th writes the values,
    // once per enabling.
    if (++bloomFrameCounter_ < kBloomFrames) return;
    ForEachMaterialCopy([](Zemble::Material& m) {
        for (const StencilProperty& p : kStencilProperties)
            if (m.HasProperty(p.name)) m.SetFloat(p.name, static_cast<float>(p.bloomValue));
    });
    bloomStencilApplied_ = true;
}

void UIEffect::Update() {
    RunInRealTime();
    CountBloomFrame();
}
