/*
 * Decides for each renderer of an actor whether it is drawn and at which quality level, from flag
 * bits, frustum culling and distance. The object's mask and a renderer's own flags are combined in
 * ApplyRenderer, through which the other methods apply their changes. OnEnable finds the render
 * component that the list methods read, and OnDisable drops it, after which they see no list.
 * Culling entries are rebuilt by TryEnableCulling when isCullingDirty is set and kept up to date
 * by TryCalcBounds. Many methods answer the work they cost as a number.
 */
#include "render/modules/SRPActor.h"

#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Renderer.h"
#include "render/modules/AssetMaskFlag.h"
#include "render/modules/SRPActors.h"
#include "render/modules/SceneObjBoundsCullings.h"
#include "render/pipeline/settings/ModulesSetting.h"
#include "render/pipeline/driver/QualitySettingOverride.h"

namespace Vesk::Rendering::SRP::Modules {

ZEMBLE_REGISTER_COMPONENT(SRPActor, ZEMBLE_FIELD(assetMask), ZEMBLE_FIELD(cullingFlag), ZEMBLE_FIELD(maxDistance))

namespace {
// The first four are bits of calcRenderingFlags, its override and the per-renderer flags; the last
// two are bits of cullingFlag and have their own numbering.
constexpr int32_t kQuality = 1;
constexpr int32_t kCameraFrustum = 2;
constexpr int32_t kQualityLod = 4;
constexpr int32_t kForceOff = 8;
constexpr int32_t kCullCameraFrustum = 1;
constexpr int32_t kCullQualityLod = 2;
} // namespace

ISRPActorRender* SRPActor::actorRender() const {
    Zemble::Component* c = renderComponent_.get();
    return c ? dynamic_cast<ISRPActorRender*>(c) : nullptr;
}

// Answers -1 when there is no component or no list, and 0 for a list that is empty. Callers test
// for a negative count to tell the two apart.
int32_t SRPActor::ListCount() const {
    ISRPActorRender* r = actorRender();
    return r && r->HasRenderList() ? r->RenderListCount() : -1;
}

Zemble::Renderer* SRPActor::RendererAt(int32_t index) const {
    ISRPActorRender* r = actorRender();
    return r && index >= 0 && index < ListCount() ? r->RenderListRenderer(index) : nullptr;
}

std::optional<std::vector<Zemble::Renderer*>> SRPActor::cullingRendererList() const {
    const int32_t n = ListCount();
    if (n < 0) return std::nullopt;
    std::vector<Zemble::Renderer*> list;
    // Elements without a renderer stay in as null, so positions match the render list's indices.
    for (int32_t i = 0; i < n; ++i) list.push_back(RendererAt(i));
    return list;
}

void SRPActor::SetAssetMask(int32_t bits, bool add) {
    const int32_t before = assetMask;
    if (add) {
        if ((assetMask & bits) == 0) assetMask |= bits;
    } else if ((assetMask & bits) != 0) {
        assetMask &= ~bits;
    }
    if (assetMask == before) return;
    // The mask takes part in whether culling is active and in its default distance, so the bounds
    // entries have to be built anew.
    isCullingDirty = true;
    TryUpdateAllRenderersActive();
}

// New entries are -1, all bits set, so the object's mask alone decides until a bit is cleared. The
// flags grow but do not shrink; with a list present they cover each index below ListCount(), which
// the loops that write to them rely on.
void SRPActor::TryCreateRenderingFlags() {
    const int32_t n = ListCount();
    if (n < 0) return;
    // The render list may have grown since the flags were made (an actor part added).
    if (!rendererFlags) rendererFlags.emplace(size_t(n), -1);
    else if (rendererFlags->size() < size_t(n)) rendererFlags->resize(size_t(n), -1);
}

// A value of zero or more replaces the whole calculated mask, the force-off bit included. An
// override of 0 thus shows each renderer at quality level 0; a negative value gives control back
// to calcRenderingFlags.
void SRPActor::SetOverrideCalcRenderingFlag(int32_t flags) {
    overrideCalcRenderingFlag = flags;
    TryUpdateAllRenderersActive();
}

void SRPActor::SetForceRendereringOff(bool off) {
    if (off) calcRenderingFlags |= kForceOff;
    else calcRenderingFlags &= ~kForceOff;
    TryUpdateAllRenderersActive();
}

void SRPActor::TryUpdateAllRenderersActive() {
    const int32_t n = ListCount();
    if (!isEnabled || n < 0) return;
    TryCreateRenderingFlags();
    for (int32_t i = 0; i < n; ++i) ApplyRenderer(i, RendererAt(i));
}

// Applies the current state to one renderer and answers the cost: 0 without a renderer, 1 when
// hidden, 10 when shown.
int32_t SRPActor::ApplyRenderer(int32_t index, Zemble::Renderer* renderer) {
    if (!renderer) return 0;
    const int32_t mask = overrideCalcRenderingFlag >= 0 ? overrideCalcRenderingFlag : calcRenderingFlags;
    const int32_t flags = rendererFlags && index >= 0 && size_t(index) < rendererFlags->size() ? (*rendererFlags)[size_t(index)] : -1;
    // A bit counts only when the object and the renderer both have it. With a mask of 5 and flags
    // of -1 the result is 5, quality and distance quality together.
    const int32_t m = mask & flags;
    bool inView = true;
    // isVisible is heeded only while culling is active; once it is switched off globally, an old
    // out-of-view result no longer hides anything.
    if ((m & kCameraFrustum) != 0 && IsCullingActive()) inView = isVisible;
    // The force bit is the object's, not the renderer's.
    const bool shown = inView && (mask & kForceOff) == 0;
    renderer->forceRenderingOff = !shown;
    renderActive = shown;
    if (!shown) return 1;
    int32_t level = 0;
    // The quality bit goes before the distance bit, and with neither the level returns to 0. A
    // hidden renderer does not get this far, so its level is set when it is next shown.
    if ((m & kQuality) != 0) level = overrideQualityLevel >= 0 ? overrideQualityLevel : qualityLevel;
    else if ((m & kQualityLod) != 0) level = qualityLodLevel;
    if (ISRPActorRender* r = actorRender()) r->SetSRPQualityLevel(level);
    return 10;
}

// Needs the actor enabled, its frustum bit, a list that is not empty and the global switch. Actors
// with the UI flag are left out.
bool SRPActor::IsCullingActive() const {
    const int32_t n = ListCount();
    if (!isEnabled || (cullingFlag & kCullCameraFrustum) == 0 || n <= 0 || HasFlag(assetMask, AssetMaskFlag::UI))
        return false;
    return SRPActors::Instance().globalCullingEnabled;
}

bool SRPActor::IsQualityLodActive() const { return isEnabled && (cullingFlag & kCullQualityLod) != 0 && ListCount() > 0; }

// The frustum bit set on each renderer has an effect only if calcRenderingFlags has it too, which
// TryEnableCulling sees to.
void SRPActor::SetVisible(bool visible) {
    if (isVisible == visible) return;
    isVisible = visible;
    const int32_t n = ListCount();
    if (n < 0) return;
    TryCreateRenderingFlags();
    for (int32_t i = 0; i < n; ++i) {
        (*rendererFlags)[size_t(i)] |= kCameraFrustum;
        ApplyRenderer(i, RendererAt(i));
    }
}

int32_t SRPActor::SetRendererCullingVisible(int32_t index, bool visible) {
    Zemble::Renderer* renderer = RendererAt(index);
    if (!renderer) return 1;
    // A renderer was found, so index is below ListCount(), and after this call the flags reach
    // that far.
    TryCreateRenderingFlags();
    int32_t& f = (*rendererFlags)[size_t(index)];
    if (visible) f |= kCameraFrustum;
    else f &= ~kCameraFrustum;
    return ApplyRenderer(index, renderer);
}

// Callers put the bit into calcRenderingFlags first, since ApplyRenderer needs it on both sides.
// Three shown renderers and one empty element cost 30.
int32_t SRPActor::ApplyCalcRenderingFlag(int32_t bit) {
    const int32_t n = ListCount();
    if (n < 0) return 0;
    TryCreateRenderingFlags();
    int32_t cost = 0;
    for (int32_t i = 0; i < n; ++i) {
        (*rendererFlags)[size_t(i)] |= bit;
        cost += ApplyRenderer(i, RendererAt(i));
    }
    return cost;
}

int32_t SRPActor::SetQualityLevel(int32_t level) {
    if (level == qualityLevel) return 0;
    qualityLevel = level;
    // The new level is stored even while an override hides it, so it is there when the override is
    // lifted.
    if (overrideQualityLevel >= 0) return 0;
    TryCreateRenderingFlags();
    calcRenderingFlags |= kQuality;
    return ApplyCalcRenderingFlag(kQuality);
}

void SRPActor::SetOverrideQualityLevel(int32_t level) {
    if (level == overrideQualityLevel) return;
    overrideQualityLevel = level;
    if (level == qualityLevel) return;
    TryCreateRenderingFlags();
    calcRenderingFlags |= kQuality;
    ApplyCalcRenderingFlag(kQuality);
}

// Starts from the given level, which a row can only raise. The answer is 0 when inactive, 1 when
// the level stays, and otherwise 1 plus the cost of applying it.
int32_t SRPActor::UpdateQualityLod(const ActorSetting& setting, const Zemble::Vector3& cameraPosition, int32_t level) {
    if (!IsQualityLodActive()) return 0;
    const float d = Zemble::Vector3::Distance(cameraPosition, transform()->position());
    // The first matching row ends the search, so the table's order matters. At distance 25 and
    // level 0, rows of (20, level 2) then (10, level 1) give 2; in the reverse order they give 1.
    for (const QualityLodItem& row : setting.qualityLods) {
        if ((row.assetMask & assetMask) != 0 && row.distance < d && int32_t(row.QualityLevel) > level) {
            level = int32_t(row.QualityLevel);
            break;
        }
    }
    if (level == qualityLodLevel) return 1;
    TryCreateRenderingFlags();
    qualityLodLevel = level;
    calcRenderingFlags |= kQualityLod;
    return 1 + ApplyCalcRenderingFlag(kQualityLod);
}

void SRPActor::TryDisableQualityLod() {
    qualityLodLevel = 0;
    calcRenderingFlags &= ~kQualityLod;
    const int32_t n = ListCount();
    if (n < 0 || !rendererFlags) return;
    // The flags are not grown here, so the loop also stops at their end when the list has become
    // longer.
    for (int32_t i = 0; i < n && size_t(i) < rendererFlags->size(); ++i) {
        (*rendererFlags)[size_t(i)] &= ~kQualityLod;
        ApplyRenderer(i, RendererAt(i));
    }
}

void SRPActor::RefreshDefaultCulling() {
    float distance = 100.0f;
    QualitySettingOverride::GetActorOverrideCullingSetting(assetMask, distance);
    defaultMaxDistance = distance;
}

Zemble::Vector3 SRPActor::CullingCenter() const { return transform()->position(); }

// The longest edge stands for all three axes, halved and then scaled per axis: a size of (2, 4, 1)
// with scale (1, 1, 2) gives (2, 2, 4). If each edge is NaN the result comes from 0.
Zemble::Vector3 SRPActor::HalfExtents(Zemble::Renderer* renderer) {
    const Zemble::Vector3 size = renderer->bounds().size();
    // A NaN edge is passed over, as a maximum that ignores NaN would.
    float s = 0.0f;
    bool any = false;
    for (float v : {size.x, size.y, size.z}) {
        if (std::isnan(v)) continue;
        s = any ? std::max(s, v) : v;
        any = true;
    }
    const Zemble::Vector3 scale = renderer->transform()->lossyScale();
    const float h = s * 0.5f;
    return Zemble::Vector3(h * scale.x, h * scale.y, h * scale.z);
}

int32_t SRPActor::TryEnableCulling(const ActorSetting&) {
    if (!isCullingDirty) return 0;
    isCullingDirty = false;
    const bool active = IsCullingActive();
    // The old entries go in either case. The renderers are restored only when culling stays off;
    // otherwise they are registered again just below.
    int32_t cost = 1 + TryDisableCulling(!active);
    if (!active) return cost;
    RefreshDefaultCulling();
    TryCreateRenderingFlags();
    cullingIDs.emplace();
    cullingRendererIndices.clear();
    const int32_t n = ListCount();
    const Zemble::Vector3 center = CullingCenter();
    const float distance = CullingDistance();
    for (int32_t i = 0; i < n; ++i) {
        (*rendererFlags)[size_t(i)] |= kCameraFrustum;
        if (Zemble::Renderer* r = RendererAt(i)) {
            // cullingIDs and cullingRendererIndices grow together, so entry j belongs to list
            // element cullingRendererIndices[j]. A list of renderer, null, renderer gives indices
            // 0 and 2 and, with no earlier entries, a cost of 202.
            cullingIDs->push_back(SceneObjBoundsCullings::Instance().AddCullingBounds(center, HalfExtents(r), this, distance));
            cullingRendererIndices.push_back(i);
            cost += 100;
        } else {
            cost += 1;
        }
    }
    // Without an entry nothing would report visibility, so the object's mask gets the bit only
    // when at least one was added.
    if (!cullingIDs->empty()) calcRenderingFlags |= kCameraFrustum;
    return cost;
}

int32_t SRPActor::TryDisableCulling(bool restore) {
    // Reset before the early return and before the restore below, so that ApplyRenderer no longer
    // hides the renderers for being out of view.
    isVisible = true;
    calcRenderingFlags &= ~kCameraFrustum;
    if (!cullingIDs) return 0;
    int32_t cost = 0;
    // Both lists are moved out and the members emptied before the entries are removed, so a call
    // back into this actor finds no half-removed culling.
    const std::vector<int32_t> ids = std::move(*cullingIDs);
    const std::vector<int32_t> indices = std::move(cullingRendererIndices);
    cullingIDs.reset();
    cullingRendererIndices.clear();
    for (size_t i = 0; i < ids.size(); ++i) {
        SceneObjBoundsCullings::Instance().RemoveCullingBounds(ids[i]);
        if (restore) cost += SetRendererCullingVisible(i < indices.size() ? indices[i] : -1, true);
    }
    return cost + 1;
}

int32_t SRPActor::TryCalcBounds(const ActorSetting&) {
    if (!cullingIDs || cullingIDs->empty() || !IsCullingActive()) return 0;
    RefreshDefaultCulling();
    const float distance = CullingDistance();
    const Zemble::Vector3 position = CullingCenter();
    const Zemble::Vector3 scale = transform()->lossyScale();
    // An actor that has not moved, been rescaled or changed distance pays only 5 for the check;
    // otherwise it is 10 plus 100 for each entry updated.
    if (position == lastPosition && scale == lastLossyScale && distance == lastMaxDistance) return 5;
    lastPosition = position;
    lastLossyScale = scale;
    lastMaxDistance = distance;
    int32_t cost = 10;
    for (size_t j = 0; j < cullingIDs->size(); ++j) {
        Zemble::Renderer* r = j < cullingRendererIndices.size() ? RendererAt(cullingRendererIndices[j]) : nullptr;
        if (!r) continue;
        SceneObjBoundsCullings::Instance().UpdateCullingBounds((*cullingIDs)[j], position, HalfExtents(r), distance);
        cost += 100;
    }
    return cost;
}

void SRPActor::SetGlobalOverrideQualityLevel(int32_t level) { SRPActors::Instance().globalOverrideQualityLevel = level; }

void SRPActor::SetGlobalCullingEnabled(bool enabled) { SRPActors::Instance().SetGlobalCullingEnabled(enabled); }

void SRPActor::OnEnable() {
    isEnabled = true;
    isVisible = true;
    ISRPActorRender* render = gameObject()->GetComponent<ISRPActorRender>();
    // Held as an engine component and cast back in actorRender(). It must be set before
    // ListCount() is asked, which would otherwise answer -1.
    renderComponent_ = dynamic_cast<Zemble::Component*>(render);
    const int32_t n = ListCount();
    if (n >= 0) {
        TryCreateRenderingFlags();
        for (int32_t i = 0; i < n; ++i) SetRendererCullingVisible(i, true);
    }
    isCullingDirty = true;
    SRPActors::Instance().OnActorEnabled(this);
}

void SRPActor::Start() {
    SetQualityLevel(SRPActors::Instance().GetQualityLevel());
    // The quality level is set first, so a registered actor already has it. UI actors are not
    // registered here.
    if (!HasFlag(assetMask, AssetMaskFlag::UI)) SRPActors::Instance().Register(this);
}

void SRPActor::OnDisable() {
    // From here ListCount() answers -1, so the methods that walk the list leave the renderers
    // alone until OnEnable.
    renderComponent_ = nullptr;
    isEnabled = false;
    isVisible = false;
    isCullingDirty = true;
    SRPActors::Instance().OnActorDisabled(this);
}

void SRPActor::EngineDestroyed() {
    Zemble::ScriptBehaviour::EngineDestroyed();
    LeaveModules();
}

void SRPActor::OnDestroy() { LeaveModules(); }

// Reached from both EngineDestroyed and OnDestroy; on a second run no culling entries are left to
// remove. The entries were added with this actor's pointer, so they must go before it does. The
// renderers are not restored.
void SRPActor::LeaveModules() {
    SRPActors::Instance().Unregister(this);
    TryDisableCulling(false);
    rendererFlags.reset();
}

} // namespace Vesk::Rendering::SRP::Modules
