#pragma once
// UI3DModel: turns a piece of the UI into a stage for live 3D objects. Every renderer below it
// goes to the 3D-in-UI layers, draws in the transparent queue with a virtual light direction,
// is clipped by the UI's rectangular masks, can turn grey, and takes sorting orders inside the
// sorting-order group of the root canvas so the 3D objects interleave with the panels around
// them. Objects that arrive later are taken by explicit calls and a throttled scan; objects
// that leave get their layers and materials back.
#include <map>
#include <vector>

#include "actors/components/GameObjectAttach.h"
#include "actors/components/UI3DModelBase.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ClipperRegistry.h"
#include "platform/ui/RectMask2D.h"
#include "ui/IOverrideOrder.h"

namespace Takrel {

class UI3DModel : public Game::UI3DModelBase, public IOverrideOrder, public Zemble::UI::IClippable {
    ZEMBLE_COMPONENT(UI3DModel, Game::UI3DModelBase)
public:
    // One renderer while orders are assigned: particle renderers sort after all others.
    struct RendererOrder {
        static constexpr int kParticleOffset = 60000;
        RendererOrder(Zemble::Renderer* r, int order);
        // With the particle check already made when the renderer was taken.
        RendererOrder(Zemble::Renderer* r, int order, bool particle)
            : renderer(r), sortKey(particle ? order + kParticleOffset : order) {}
        Zemble::Renderer* renderer;
        int sortKey;
    };
    struct RecordedRenderer {
        Zemble::Ref<Zemble::Renderer> renderer;
        int order;
        // Its object carried a particle system when it was taken (orders are assigned often;
        // the component search is done once).
        bool particle = false;
    };
    struct WaitingAttach {
        Zemble::Ref<Game::GameObjectAttach> attach;
        int childCount;
    };
    struct CullingRecord {
        Zemble::Ref<Zemble::GameObject> object;
        Zemble::AnimatorCullingMode mode;
    };

    Zemble::Vector3 virtualLightDir;
    Zemble::Ref<Zemble::Transform> canvasTransform;
    Zemble::Ref<Zemble::Canvas> groupCanvas;
    std::vector<RecordedRenderer> rendererOrders;
    std::vector<WaitingAttach> attachChildCounts;
    std::vector<CullingRecord> animatorCullingModes;
    float lastAttachScanTime = 0;
    bool isGrey = false;
    bool isSupportClip = false;
    bool isClipSpaceClipRect = false;
    Zemble::Vector4 clipRect;
    Zemble::Ref<Zemble::Canvas> clearZDepthCanvas;
    Zemble::Ref<Zemble::UI::RectMask2D> parentMask;

    Zemble::GameObject* GetTarget() override;
    void SetOverrideOrder(int order, int interval, int maxOrder, int& used) override;
    void SetIsGrey(bool grey);
    void SetIsSupportClip(bool support);
    void OnAddGameobject(Zemble::GameObject* go);
    void OnRemoveGameObject(Zemble::GameObject* go);
    void SetClipSoftnessMask(const Zemble::Vector4&) {}

    void RefreshGameObjectAttach(Game::GameObjectAttach* attach) override;
    void RefreshGameObjectRenderers(Game::GameObjectAttach* attach) override;
    void ClearGameObjectAttach(Game::GameObjectAttach* attach) override;

    void RecalculateClipping() override {}
    Zemble::RectTransform* GetRectTransform() const override;
    void Cull(const Zemble::Rect&, bool) override {}
    void SetClipRect(const Zemble::Rect& rect, bool validRect) override;
    void SetClipSoftness(const Zemble::Vector2&) {}

    void Reset();
    // The per-frame prunes (engine use and measuring).
    void PruneRenderers();
    void PruneAttachments();
    bool Manages(const Zemble::Renderer* renderer) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTransformParentChanged() override;

private:
    static bool IsTerrainRenderer(const Zemble::Renderer* r);
    static void ApplyModelLayer(Zemble::Renderer* r);
    static void RestoreDefaultLayer(Zemble::Renderer* r);
    static void Restore(Zemble::Renderer* r);
    void ApplyMaterial(Zemble::Material* m) const;
    void ApplyMaterialSettings(Zemble::Renderer* r) const;
    void ApplyAllMaterials() const;
    void CollectRenderers(Zemble::GameObject* go);
    void CollectAttachments(Zemble::GameObject* go);
    static void SetActorsInUI(Zemble::GameObject* go, bool on);
    static void SetAnimatorCullingMode(Zemble::GameObject* go, Zemble::AnimatorCullingMode mode);
    void JoinOrderGroup();
    void MarkOrderGroupDirty();
    void UpdateClipParent();
    void DetachClipParent();
    void ScanLoadedAttachments();
    void ReleaseAll();
    void PlaceClearZDepthCanvas();
    RecordedRenderer* Find(const Zemble::Renderer* r);

    void Record(Zemble::Renderer* r);

    mutable Zemble::Ref<Zemble::RectTransform> rectTransform_;
    std::vector<RendererOrder> orderScratch_;
};

} // namespace Takrel
