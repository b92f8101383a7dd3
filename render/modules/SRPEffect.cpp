/*
 * Decides for each renderer in the effect's list whether it is drawn, and keeps its particle
 * system in step. Quality, screen size and distance level each own one bit: calcRenderingFlags
 * says which of them count for the whole effect, rendererFlags holds the latest result per
 * renderer, and ApplyRenderer combines the two. Enabling or disabling only marks the culling
 * dirty; TryEnableCulling later rebuilds the bounds entries, TryCalcBounds moves them, and
 * OnCullingInvoke brings visibility back in. Start registers the effect, and LeaveModules undoes
 * the registration and the entries.
 */
#include "render/modules/SRPEffect.h"

#include "framework/core/IntRange.h"
#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Renderer.h"
#include "render/modules/AssetMaskFlag.h"
#include "render/modules/BoundsCullings.h"
#include "render/modules/Effects.h"
#include "render/pipeline/settings/ModulesSetting.h"
#include "render/pipeline/settings/PipelineEnums.h"
#include "render/pipeline/driver/QualitySettingOverride.h"

namespace Vesk::Rendering::SRP::Modules {

ZEMBLE_RECORD(RenderCullingItem, ZEMBLE_MEMBER(renderer), ZEMBLE_MEMBER(size))

ZEMBLE_REGISTER_COMPONENT(SRPEffect, ZEMBLE_FIELD(assetMask), ZEMBLE_FIELD(cullingFlag), ZEMBLE_FIELD(cullingNear),
                          ZEMBLE_FIELD(screenSizeCulling), ZEMBLE_FIELD(cullingRendererList))

namespace {
constexpr int32_t kQuality = 1;
constexpr int32_t kScreenSize = 2;
constexpr int32_t kQualityLod = 4;
constexpr int32_t kForceOff = 8;
// These two are bits of cullingFlag, a separate set from the four above: screen size is 1 here but
// 2 in calcRenderingFlags.
constexpr int32_t kCullScreenSize = 1;
constexpr int32_t kCullQualityLod = 2;
constexpr uint32_t kLimitPQ = uint32_t(RenderingLayerMask::DefaultLimitInPQ);
constexpr uint32_t kLimitGQ = uint32_t(RenderingLayerMask::DefaultLimitInGQ);
constexpr uint32_t kLimitNQ = uint32_t(RenderingLayerMask::DefaultLimitInNQ);
} // namespace

Zemble::Renderer* SRPEffect::RendererAt(int32_t index) const {
    if (index < 0 || size_t(index) >= cullingRendererList.size()) return nullptr;
    return cullingRendererList[size_t(index)].renderer.get();
}

void SRPEffect::TryCreateRenderingFlags() {
    // -1 has every bit set, so a renderer without a result yet passes each test. Hiding it by
    // screen size gives -1 & ~2 = -3, which leaves the other bits alone.
    if (!rendererFlags) rendererFlags.emplace(cullingRendererList.size(), -1);
    // The list is serialised and may have grown since.
    if (rendererFlags->size() < cullingRendererList.size()) rendererFlags->resize(cullingRendererList.size(), -1);
}

void SRPEffect::SetOverrideCalcRenderingFlag(int32_t flags) {
    overrideCalcRenderingFlag = flags;
    TryUpdateAllRenderersActive();
}

void SRPEffect::SetForceRendereringOff(bool off) {
    if (off) calcRenderingFlags |= kForceOff;
    else calcRenderingFlags &= ~kForceOff;
    TryUpdateAllRenderersActive();
}

void SRPEffect::TryUpdateAllRenderersActive() {
    if (!isEnabled) return;
    TryCreateRenderingFlags();
    for (int32_t i = 0; i < int32_t(cullingRendererList.size()); ++i) ApplyRenderer(i, RendererAt(i));
}

int32_t SRPEffect::ApplyRenderer(int32_t index, Zemble::Renderer* renderer) {
    if (!renderer) return 0;
    // An override of 0 or more replaces the whole mask, the force-off bit included; with 0,
    // nothing hides the renderer.
    const int32_t mask = overrideCalcRenderingFlag >= 0 ? overrideCalcRenderingFlag : calcRenderingFlags;
    const int32_t f = rendererFlags && index >= 0 && size_t(index) < rendererFlags->size() ? (*rendererFlags)[size_t(index)] : -1;
    bool shown = true;
    bool qualityCut = false;
    if (Effects::Instance().globalCullingEnabled) {
        const bool onScreen = (mask & kScreenSize) == 0 || (f & kScreenSize) != 0;
        if (!onScreen) {
            shown = false;
        } else {
            shown = (mask & kQualityLod) == 0 || (f & kQualityLod) != 0;
            // Only a renderer that passed the other two tests counts as cut by quality, so one
            // that is just off screen or too far away does not get its particles cleared.
            qualityCut = shown && (mask & kQuality) != 0 && (f & kQuality) == 0;
            if (qualityCut) shown = false;
        }
    }
    if ((mask & kForceOff) != 0) shown = false;
    renderer->forceRenderingOff = !shown;
    Zemble::ParticleSystem* particles = renderer->gameObject()->GetComponent<Zemble::ParticleSystem>();
    if (!particles) return 1;
    if (qualityCut) {
        particles->Stop(false, Zemble::ParticleSystemStopBehavior::StopEmittingAndClear);
        return 0;
    }
    // Only systems that may halt while unseen are driven here. A one-shot with automatic culling
    // is left alone, so hiding and showing it neither pauses nor replays it.
    const bool follows = (particles->cullingMode == Zemble::ParticleSystemCullingMode::Automatic && particles->loop) ||
                         particles->cullingMode == Zemble::ParticleSystemCullingMode::Pause;
    if (follows) {
        if (shown) particles->Play(false);
        else particles->Pause(false);
    }
    return 10;
}

// Writes one bit per renderer, for the quality level and the distance level alike, then applies
// it. Each level also cuts what the lower ones cut: a renderer with only kLimitNQ set stays at
// level 2 and goes at level 3, while level 0 or below keeps all.
int32_t SRPEffect::ApplyQualityFlag(int32_t level, int32_t bit) {
    TryCreateRenderingFlags();
    int32_t cost = 0;
    for (int32_t i = 0; i < int32_t(cullingRendererList.size()); ++i) {
        Zemble::Renderer* r = RendererAt(i);
        if (!r) continue;
        const uint32_t layers = r->renderingLayerMask;
        bool keep = true;
        if (level >= 3) keep = (layers & (kLimitPQ | kLimitGQ | kLimitNQ)) == 0;
        else if (level == 2) keep = (layers & (kLimitPQ | kLimitGQ)) == 0;
        else if (level == 1) keep = (layers & kLimitPQ) == 0;
        int32_t& f = (*rendererFlags)[size_t(i)];
        if (keep) f |= bit;
        else f &= ~bit;
        cost += ApplyRenderer(i, r);
    }
    return cost;
}

int32_t SRPEffect::SetQualityLevel(int32_t level) {
    if (level == qualityLevel) return 0;
    qualityLevel = level;
    // While an override holds, the new level is only remembered, for use once the override is
    // cleared.
    if (overrideQualityLevel >= 0) return 0;
    TryCreateRenderingFlags();
    calcRenderingFlags |= kQuality;
    return ApplyQualityFlag(level, kQuality);
}

void SRPEffect::SetOverrideQualityLevel(int32_t level) {
    if (level == overrideQualityLevel) return;
    overrideQualityLevel = level;
    if (level == qualityLevel) return;
    TryCreateRenderingFlags();
    calcRenderingFlags |= kQuality;
    ApplyQualityFlag(level < 0 ? qualityLevel : level, kQuality);
}

int32_t SRPEffect::UpdateRendererOrder(int32_t offset) {
    // The offset is added once only, since a second pass would shift the orders again. An empty
    // list returns before isOrderApplied is set, so renderers listed later still get their offset.
    if (isOrderApplied || cullingRendererList.empty()) return 0;
    int32_t changed = 0;
    for (int32_t i = 0; i < int32_t(cullingRendererList.size()); ++i) {
        if (Zemble::Renderer* r = RendererAt(i)) {
            // Scripts pass any offset: the order stops at the int range's ends.
            r->sortingOrder = Takrel::SaturatingAdd(r->sortingOrder, offset);
            ++changed;
        }
    }
    isOrderApplied = true;
    return changed;
}

bool SRPEffect::IsCullingActive() const {
    if (!isEnabled || (cullingFlag & kCullScreenSize) == 0 || cullingRendererList.empty()) return false;
    return Effects::Instance().globalCullingEnabled;
}

bool SRPEffect::IsQualityLodActive() const {
    return isEnabled && (cullingFlag & kCullQualityLod) != 0 && !cullingRendererList.empty();
}

// Fills the fallbacks that CullingNear and ScreenSizeThreshold use while the effect's own values
// are not above 0, so it must run before bounds are added or updated.
void SRPEffect::RefreshDefaultCulling() {
    QualitySettingOverride::GetOverrideCullingSetting(assetMask, defaultCullingNear, defaultScreenSizeCulling);
}

// The centre comes from the renderer's bounds, but the extents come from the listed size. Size 2
// with scale (1, 3, 1) gives h = 1 and extents (1, 3, 1).
void SRPEffect::BoundsOf(Zemble::Renderer* renderer, const RenderCullingItem& item, Zemble::Vector3& center,
                         Zemble::Vector3& extents) const {
    center = renderer->bounds().center;
    const Zemble::Vector3 s = renderer->transform()->lossyScale();
    const float h = item.size * 0.5f;
    extents = Zemble::Vector3(h * s.x, h * s.y, h * s.z);
}

// Acts only on a dirty effect and drops the old entries before adding new ones, so a rebuild
// leaves no duplicates. When culling no longer applies, this call is also what removes the entries
// and lifts the screen-size hiding. A first build with three list items, one without a renderer,
// costs 1 + 100 + 100 + 1 = 202.
int32_t SRPEffect::TryEnableCulling(const EffectSetting&) {
    if (!isCullingDirty) return 0;
    isCullingDirty = false;
    const bool active = IsCullingActive();
    int32_t cost = 1 + TryDisableCulling(!active);
    if (!active) return cost;
    RefreshDefaultCulling();
    TryCreateRenderingFlags();
    cullingIDs.emplace();
    cullingRendererIndices.clear();
    for (int32_t i = 0; i < int32_t(cullingRendererList.size()); ++i) {
        (*rendererFlags)[size_t(i)] |= kScreenSize;
        if (Zemble::Renderer* r = RendererAt(i)) {
            Zemble::Vector3 center, extents;
            BoundsOf(r, cullingRendererList[size_t(i)], center, extents);
            // The list position i is handed over because SetRendererCullingVisible looks renderers
            // up by it, not by entry position.
            cullingIDs->push_back(BoundsCullings::Instance().AddCullingBounds(center, extents, CullingNear(),
                                                                              ScreenSizeThreshold(), this, i));
            cullingRendererIndices.push_back(i);
            cost += 100;
        } else {
            cost += 1;
        }
    }
    // Without entries no visibility result can come in, so the screen-size test stays out of the
    // mask.
    if (!cullingIDs->empty()) calcRenderingFlags |= kScreenSize;
    return cost;
}

int32_t SRPEffect::TryDisableCulling(bool restore) {
    // The mask bit goes first, so that restoring applies each renderer without the screen-size
    // test.
    calcRenderingFlags &= ~kScreenSize;
    if (!cullingIDs) return 0;
    // The lists are moved out before the loop, so the members already read as having no entries
    // while renderers are being restored.
    const std::vector<int32_t> ids = std::move(*cullingIDs);
    const std::vector<int32_t> indices = std::move(cullingRendererIndices);
    cullingIDs.reset();
    cullingRendererIndices.clear();
    int32_t cost = 0;
    for (size_t b = 0; b < ids.size(); ++b) {
        BoundsCullings::Instance().RemoveCullingBounds(ids[b]);
        if (restore) cost += SetRendererCullingVisible(b < indices.size() ? indices[b] : -1, true);
    }
    return cost + 1;
}

int32_t SRPEffect::TryCalcBounds(const EffectSetting&) {
    if (!cullingIDs || cullingIDs->empty() || !IsCullingActive()) return 0;
    const Zemble::Vector3 position = transform()->position();
    const Zemble::Vector3 scale = transform()->lossyScale();
    // An effect that has not moved or been rescaled costs 5 and leaves its entries alone. After a
    // move, two present renderers cost 10 + 2 * 100 = 210.
    if (position == lastPosition && scale == lastLossyScale) return 5;
    lastPosition = position;
    lastLossyScale = scale;
    RefreshDefaultCulling();
    int32_t cost = 10;
    for (size_t i = 0; i < cullingIDs->size(); ++i) {
        const int32_t index = i < cullingRendererIndices.size() ? cullingRendererIndices[i] : -1;
        Zemble::Renderer* r = RendererAt(index);
        if (!r) continue;
        Zemble::Vector3 center, extents;
        BoundsOf(r, cullingRendererList[size_t(index)], center, extents);
        BoundsCullings::Instance().UpdateCullingBounds((*cullingIDs)[i], center, extents, CullingNear(), ScreenSizeThreshold());
        cost += 100;
    }
    return cost;
}

int32_t SRPEffect::SetRendererCullingVisible(int32_t index, bool visible) {
    Zemble::Renderer* r = RendererAt(index);
    // An index outside the list, such as the -1 used for an entry without a list index, ends here.
    if (!r) return 1;
    TryCreateRenderingFlags();
    int32_t& f = (*rendererFlags)[size_t(index)];
    if (visible) f |= kScreenSize;
    else f &= ~kScreenSize;
    return ApplyRenderer(index, r);
}

int32_t SRPEffect::UpdateQualityLod(const EffectSetting& setting, const Zemble::Vector3& cameraPosition, int32_t level) {
    if (!IsQualityLodActive()) return 0;
    const Zemble::Vector3 d = cameraPosition - transform()->position();
    const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
    // Distances are compared squared, which saves a square root. At 40 units and level 0, a row
    // for this asset mask with distance 30 and level 2 passes, since 1600 > 900. The first row
    // that passes ends the search, so the order of the rows matters.
    for (const QualityLodItem& row : setting.qualityLods) {
        if ((row.assetMask & assetMask) != 0 && d2 > row.distance * row.distance && int32_t(row.QualityLevel) > level) {
            level = int32_t(row.QualityLevel);
            break;
        }
    }
    if (level == qualityLodLevel) return 1;
    TryCreateRenderingFlags();
    calcRenderingFlags |= kQualityLod;
    qualityLodLevel = level;
    return 1 + ApplyQualityFlag(level, kQualityLod);
}

void SRPEffect::TryDisableQualityLod() {
    qualityLodLevel = 0;
    // The mask bit must go before the loop: ApplyRenderer hides a renderer whose own bit is clear
    // while the mask still asks for it.
    calcRenderingFlags &= ~kQualityLod;
    if (!rendererFlags) return;
    for (int32_t i = 0; i < int32_t(cullingRendererList.size()) && size_t(i) < rendererFlags->size(); ++i) {
        (*rendererFlags)[size_t(i)] &= ~kQualityLod;
        ApplyRenderer(i, RendererAt(i));
    }
}

void SRPEffect::SetGlobalCullingEnabled(bool enabled) { Effects::Instance().SetGlobalCullingEnabled(enabled); }

void SRPEffect::OnEnable() {
    isEnabled = true;
    isCullingDirty = true;
    Effects::Instance().OnEffectEnabled(this);
}

void SRPEffect::Start() {
    SetQualityLevel(QualitySettingOverride::GetEffectsOverrideQualityLevel());
    // A UI effect is not registered with the module, though it still gets its quality level above.
    if (!HasFlag(assetMask, AssetMaskFlag::UI)) Effects::Instance().Register(this);
}

void SRPEffect::OnDisable() {
    isEnabled = false;
    // The bounds entries stay until the next TryEnableCulling, which then finds culling inactive
    // and removes them.
    isCullingDirty = true;
    Effects::Instance().OnEffectDisabled(this);
}

void SRPEffect::EngineDestroyed() {
    Zemble::ScriptBehaviour::EngineDestroyed();
    LeaveModules();
}

void SRPEffect::OnDestroy() { LeaveModules(); }

void SRPEffect::LeaveModules() {
    Effects::Instance().Unregister(this);
    // A destroyed effect is no longer counted, whether or not the engine disabled it first.
    Effects::Instance().OnEffectDisabled(this);
    // No restore here: the effect is going away, so only the entries are removed and the renderers
    // are not touched.
    TryDisableCulling(false);
    rendererFlags.reset();
}

} // namespace Vesk::Rendering::SRP::Modules
