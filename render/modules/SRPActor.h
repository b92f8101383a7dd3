#pragma once
// Per-actor render control: whether each renderer of the actor is drawn (bounds culling in the
// camera view, a forced switch-off) and which quality level its materials use (base level,
// per-actor override, a level by distance). Calls answer a work cost that the actor module
// charges to its frame budget.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Vector3.h"
#include "render/modules/ICulling.h"
#include "render/modules/ISRPActorRender.h"

namespace Zemble {
class Renderer;
}

namespace Vesk::Rendering::SRP::Modules {

struct ActorSetting;

class SRPActor : public Zemble::ScriptBehaviour, public ICulling {
    ZEMBLE_COMPONENT(SRPActor, Zemble::ScriptBehaviour)
public:
    enum class CullingFlag : int32_t { CameraFrustum = 1, QualityLod = 2 };
    enum class CalcRenderingFlag : int32_t { Quality = 1, CameraFrustum = 2, QualityLod = 4, ForceRenderingOff = 8 };

    int32_t assetMask = 1;
    int32_t cullingFlag = 3;
    float maxDistance = 0.0f;
    float defaultMaxDistance = 50.0f;
    float lastMaxDistance = 0.0f;
    // The bounds entries, and for each the render-list index of its renderer: elements without
    // a renderer get no entry, so positions and list indices differ.
    std::optional<std::vector<int32_t>> cullingIDs;
    std::vector<int32_t> cullingRendererIndices;
    bool isEnabled = false;
    bool isVisible = true;
    bool isCullingDirty = false;
    Zemble::Vector3 lastPosition;
    Zemble::Vector3 lastLossyScale;
    int32_t qualityLevel = 0;
    int32_t overrideQualityLevel = -1;
    int32_t qualityLodLevel = 0;
    std::optional<std::vector<int32_t>> rendererFlags;
    int32_t calcRenderingFlags = 0;
    int32_t overrideCalcRenderingFlag = -1;
    bool renderActive = true;

    // The actor's render component while enabled (null otherwise).
    ISRPActorRender* actorRender() const;
    // The renderers of the render list; none while there is no render component.
    std::optional<std::vector<Zemble::Renderer*>> cullingRendererList() const;

    void SetAssetMask(int32_t bits, bool add);
    void SetDirtyCulling() { isCullingDirty = true; }
    void TryCreateRenderingFlags();
    void SetOverrideCalcRenderingFlag(int32_t flags);
    void SetForceRendereringOff(bool off);
    bool IsRenderActive() const { return renderActive; }
    int32_t SetQualityLevel(int32_t level);
    void SetOverrideQualityLevel(int32_t level);
    int32_t UpdateQualityLod(const ActorSetting& setting, const Zemble::Vector3& cameraPosition, int32_t level);
    void TryDisableQualityLod();
    int32_t TryCalcBounds(const ActorSetting& setting);
    int32_t TryEnableCulling(const ActorSetting& setting);
    int32_t TryDisableCulling(bool restore);
    void InVisible() override { SetVisible(true); }
    void OutVisible() override { SetVisible(false); }
    void TryUpdateAllRenderersActive();
    int32_t SetRendererCullingVisible(int32_t index, bool visible);

    static void SetGlobalOverrideQualityLevel(int32_t level);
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
    int32_t ApplyCalcRenderingFlag(int32_t bit);
    void SetVisible(bool visible);
    void RefreshDefaultCulling();
    float CullingDistance() const { return maxDistance > 0.0f ? maxDistance : defaultMaxDistance; }
    Zemble::Vector3 CullingCenter() const;
    static Zemble::Vector3 HalfExtents(Zemble::Renderer* renderer);
    int32_t ListCount() const;
    Zemble::Renderer* RendererAt(int32_t index) const;

    Zemble::Ref<Zemble::Component> renderComponent_;
};

} // namespace Vesk::Rendering::SRP::Modules
