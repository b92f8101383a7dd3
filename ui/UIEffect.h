#pragma once
// A group of renderers (particles, meshes) inside a UI panel made to behave like a UI element:
// it joins the panel's sorting-order group so the renderers sort among the UI elements, passes
// the rect-mask clip rectangle, the canvas-group alpha and a mask's stencil state into their
// materials, can run its particles while the game is paused, and counts towards the UI bloom
// switch. It draws no mesh of its own. All material work goes to the per-renderer copies the
// material service hands out, and only while playing.
#include <utility>
#include <vector>

#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/MaskableGraphic.h"
#include "ui/IOverrideOrder.h"

class ClearMaskGraphic;

class UIEffect : public Zemble::UI::MaskableGraphic, public IOverrideOrder {
    ZEMBLE_COMPONENT(UIEffect, Zemble::UI::MaskableGraphic)
public:
    // The stencil properties with their default and bloom values, by index.
    struct StencilProperty {
        const char* name;
        int defaultValue;
        int bloomValue;
    };
    static constexpr int kStencilPropertyCount = 6;
    static const StencilProperty kStencilProperties[kStencilPropertyCount];
    // Frames after enabling before the bloom stencil values are written.
    static constexpr int kBloomFrames = 20;

    ~UIEffect() override;

    Zemble::GameObject* GetTarget() override;
    void SetOverrideOrder(int order, int interval, int maxOrder, int& used) override;
    void SetClipRect(const Zemble::Rect& clipRect, bool validRect) override;
    void Cull(const Zemble::Rect& clipRect, bool validRect) override;
    void SetIsSupportMask(bool value);
    bool isSupportMask() const { return isSupportMask_; }
    void GraphicUpdateComplete() override;

    // Calls f(material) on every renderer's material copy; nothing outside play mode or
    // without a material service (that is logged once).
    template <class F>
    void ForEachMaterialCopy(F&& f) {
        if (!MaterialWorkAllowed()) return;
        for (auto& [renderer, order] : rendererOrders_)
            if (Zemble::Renderer* r = renderer.get())
                if (Zemble::Material* m = ClonedMaterialOf(r)) f(*m);
    }

    bool clipEnabled() const { return clipEnabled_; }
    float alphaMultiplier() const { return alphaMultiplier_; }
    bool stencilResetPending() const { return stencilResetPending_; }
    bool bloomStencilApplied() const { return bloomStencilApplied_; }
    Zemble::Transform* rootTransform() const { return rootTransform_.get(); }
    Zemble::Canvas* groupCanvas() const { return groupCanvas_.get(); }
    ClearMaskGraphic* clearMask() const;
    const std::vector<std::pair<Zemble::Ref<Zemble::Renderer>, int>>& rendererOrders() const { return rendererOrders_; }
    float realDeltaTime() const { return realDeltaTime_; }

    // Serialised, Lua-visible.
    bool IsIgnoreTimeScale = false;
    bool isOffZTest = false;
    int orderOffset = 0;
    bool isCloseBloom = false;
    bool isIgnoreCulling = false;
    bool useScreenSpaceClip = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnTransformParentChanged() override;
    void OnCanvasGroupChanged() override;
    void OnPopulateMesh(Zemble::VertexHelper& vh) override;

private:
    static bool MaterialWorkAllowed();
    static Zemble::Material* ClonedMaterialOf(Zemble::Renderer* renderer);
    void ParentChanged();
    void LeaveGroup();
    void ResetMaterialState();
    void TryResumeSharedMaterials();
    void CollectCanvasGroups();
    void UpdateAlpha();
    void ApplyZTest();
    void EnsureClearMask();
    void DropClearMask();
    void RunInRealTime();
    void CountBloomFrame();
    void SetRenderersEnabled(bool enabled);

    Zemble::Ref<Zemble::Transform> rootTransform_;
    Zemble::Ref<Zemble::Canvas> groupCanvas_;
    std::vector<std::pair<Zemble::Ref<Zemble::Renderer>, int>> rendererOrders_;
    std::vector<std::pair<Zemble::Ref<Zemble::Renderer>, int>> sortedRenderers_;
    bool sortedBuilt_ = false;
    std::vector<Zemble::Ref<Zemble::ParticleSystem>> particleSystems_;
    bool particlesFound_ = false;
    float lastRealTime_ = 0.0f;
    float realDeltaTime_ = 0.0f;
    bool clipEnabled_ = false;
    std::vector<Zemble::Ref<Zemble::CanvasGroup>> canvasGroups_;
    float alphaMultiplier_ = 1.0f;
    bool bloomStencilApplied_ = false;
    bool bloomCounted_ = false;
    int bloomFrameCounter_ = 0;
    bool isSupportMask_ = false;
    bool stencilResetPending_ = false;
    Zemble::Ref<Zemble::Object> clearMask_;
    bool inGroup_ = false;
};
