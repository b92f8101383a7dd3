#pragma once
// Per-effect render control: whether each listed renderer is drawn (screen-size culling,
// quality limits from the renderer's rendering-layer mask, a level by distance, a forced
// switch-off), with its particle system played, paused or stopped to match. Calls answer a
// work cost that the effect module charges to its frame budget.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Vector3.h"
#include "render/modules/IBoundsCullingObserver.h"
#include "render/modules/RenderCullingItem.h"

namespace Vesk::Rendering::SRP::Modules {

struct EffectSetting;

class SRPEffect : public Zemble::ScriptBehaviour, public IBoundsCullingObserver {
    ZEMBLE_COMPONENT(SRPEffect, Zemble::ScriptBehaviour)
public:
    enum class CullingFlag : int32_t { ScreenSize = 1, QualityLod = 2 };
    enum class CalcRenderingFlag : int32_t { Quality = 1, ScreenSize = 2, QualityLod = 4, ForceRenderingOff = 8 };

    int32_t assetMask = 1;
    int32_t cullingFlag = 3;
    float cullingNear = 0.0f;
    float screenSizeCulling = 0.0f;
    std::vector<RenderCullingItem> cullingRendererList;
    float defaultCullingNear = 0.0f;
    float defaultScreenSizeCulling = 0.0f;
    // The bounds entries and, for each, the list index of its renderer (missing renderers get
    // no entry).
    std::optional<std::vector<int32_t>> cullingIDs;
    std::vector<int32_t> cullingRendererIndices;
    bool isEnabled = false;
    bool isCullingDirty = false;
    Zemble::Vector3 lastPosition;
    Zemble::Vector3 lastLossyScale;
    bool isOrderApplied = false;
    int32_t qualityLevel = 0;
    int32_t overrideQualityLevel = -1;
    int32_t qualityLodLevel = 0;
    std::optional<std::vector<int32_t>> rendererFlags;
    int32_t calcRenderingFlags = 0;
    int32_t overrideCalcRenderingFlag = -1;
    // Whether this effect is counted among the enabled soft-particle effects.
    bool softParticleCounted = false;

    void SetDirtyCulling() { isCullingDirty = true; }
    void TryCreateRenderingFlags();
    void SetOverrideCalcRenderingFlag(int32_t flags);
    void SetOverrideQualityLevel(int32_t level);
    void SetForceRendereringOff(bool off);
    int32_t SetQualityLevel(int32_t level);
    int32_t UpdateRendererOrder(int32_t offset);
    int32_t TryCalcBounds(const EffectSetting& setting);
    int32_t TryEnableCulling(const EffectSetting& setting);
    int32_t TryDisableCulling(bool restore);
    int32_t OnCullingInvoke(bool visible, int32_t index) override { return SetRendererCullingVisible(index, visible); }
    int32_t UpdateQualityLod(const EffectSetting& setting, const Zemble::Vector3& cameraPosition, int32_t level);
    void TryDisableQualityLod();
    void TryUpdateAllRenderersActive();
    int32_t SetRendererCullingVisible(int32_t index, bool visible);
    static void SetGlobalCullingEnabled(bool enabled);

    bool IsCullingActive() const;
    bool IsQualityLodActive() const;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Leaves the module's registry and culling bounds: a script may have run Start or a
    // culling member on an object that never woke, which gets no OnDestroy.
    void EngineDestroyed() override;

private:
    // What both OnDestroy (also run by scripts) and EngineDestroyed do; a second time does nothing.
    void LeaveModules();
    int32_t ApplyRenderer(int32_t index, Zemble::Renderer* renderer);
    int32_t ApplyQualityFlag(int32_t level, int32_t bit);
    void RefreshDefaultCulling();
    Zemble::Renderer* RendererAt(int32_t index) const;
    void BoundsOf(Zemble::Renderer* renderer, const RenderCullingItem& item, Zemble::Vector3& center,
                  Zemble::Vector3& extents) const;
    float CullingNear() const { return cullingNear > 0.0f ? cullingNear : defaultCullingNear; }
    float ScreenSizeThreshold() const { return screenSizeCulling > 0.0f ? screenSizeCulling : defaultScreenSizeCulling; }
};

} // namespace Vesk::Rendering::SRP::Modules
