#pragma once
// ActorRender: how a character is drawn. It holds the render list (one item per renderer with
// its material variants; items 0, 1 and 2 are body, head and hair), a map from bone names to
// the skeleton's transforms for swapping body parts, the current material quality, the
// switches that act on the renderers (layer, culling, shadows, keywords, attached effects),
// the material-property operations (gray, colours, alpha, outline, clipping, rim light,
// planar shadow) and the actor's timed effects. Every material write goes to the renderer's
// own copy from MaterialMgr; material switches go through MaterialMgr too. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "actors/render/ActoRenderEffectType.h"
#include "actors/render/ActorMaterialQuality.h"
#include "actors/render/ActorPart.h"
#include "actors/render/IActorRenderEffect.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "render/modules/ISRPActorRender.h"

namespace Zemble {
class Animator;
class Component;
class RuntimeAnimatorController;
} // namespace Zemble
class AnimatorCull;
namespace Game {
class GameObjectAttach;
}
namespace Vesk::Rendering::SRP::Modules {
class SRPEffect;
}

class ActorRender : public Zemble::ScriptBehaviour, public Vesk::Rendering::SRP::Modules::ISRPActorRender {
    ZEMBLE_COMPONENT(ActorRender, Zemble::ScriptBehaviour)
public:
    struct RenderItem {
        Zemble::Ref<Zemble::Renderer> renderer;
        Zemble::Ref<Zemble::Material> highMaterial;
        Zemble::Ref<Zemble::Material> uiMaterial;
        Zemble::Ref<Zemble::Material> cjMaterial;
        bool needCjMaterial = false;
        bool notCastShadow = false;
    };
    using RenderList = std::vector<RenderItem>;


    static inline Zemble::Vector3 dissolveBoxMinOffset{-1.0f, -1.0f, -1.0f};
    static inline Zemble::Vector3 dissolveBoxMaxOffset{1.0f, 2.0f, 1.0f};
    static constexpr const char* lowQualityKeyword = "ENABLE_LOW_QUALITY";
    static constexpr int kSavedBlendCount = 10;

    ActorRender();
    ~ActorRender() override;

    // Render list and renderers.
    void SetRenderList(RenderList list) { renderList = std::move(list); }
    RenderList& GetRenderList() { return renderList; }
    std::vector<Zemble::Renderer*> GetRenderers() const;
    // Built once and kept, also when the list is replaced.
    std::vector<Zemble::MeshRenderer*> GetMeshRenderers();
    std::vector<Zemble::SkinnedMeshRenderer*> GetSkinnedMeshRenderers() const;
    Zemble::Animator* GetAnimator();
    AnimatorCull* GetAnimatorCull();
    void SetRunTimeAnimatorController(Zemble::RuntimeAnimatorController* controller);
    void SetRootBone();

    // Material variants.
    void SetMaterialQuality(int quality);
    int GetMaterialQuality() const { return static_cast<int>(materialQuality); }
    void SetRenderOverrideMaterial(Zemble::Material* material);
    void SetSRPQualityLevel(int32_t level) override { srpQualityLevel = level; }
    int GetSRPQualityLevel() const { return srpQualityLevel; }
    // What the actors' render module reads: the list's length and one item's renderer (null
    // outside the list, or when the item has none).
    bool HasRenderList() const override { return true; }
    int32_t RenderListCount() const override { return static_cast<int32_t>(renderList.size()); }
    Zemble::Renderer* RenderListRenderer(int32_t index) const override {
        return index >= 0 && static_cast<size_t>(index) < renderList.size() ? renderList[static_cast<size_t>(index)].renderer.get() : nullptr;
    }
    void SetIsLowQuality(bool flag);
    void SetIsHdTexture(bool flag);
    void SetMaterialKeyword(const std::string& keyword, bool enable);
    void SetMainTexture(ActorPart part, Zemble::Texture* texture);
    void ChangePart(ActorPart part, Zemble::GameObject* source);
    void UpdateRendererMaterials(Zemble::Renderer* renderer, Zemble::Material* high, Zemble::Material* ui, Zemble::Material* cj);

    // Renderer switches.
    void SetLayer(int layer);
    void SetIsCulled(bool flag);
    bool IsCulled() const { return isCulled; }
    void SetIsCastShadow(bool flag);
    void SetRenderingLayerMask(uint32_t mask);
    void SetIsDisableAllAttachEffects(bool disable, int qualityLevel = -1);
    void SetAttachEffectsQualityOverrideFlag(int flag);

    // Colours and material values.
    void SetIsGray(bool flag);
    void SetActorGray(bool flag);
    void SetIsMultiColor(bool flag, const Zemble::Color& color);
    void SetPostEffect(bool enable, int type, const Zemble::Vector4& param);
    void ChangeHairColor(float h, float s, float v) { ChangePartColor(ActorPart::Hair, h, s, v); }
    void ChangeEyeColor(float h, float s, float v) { ChangePartColor(ActorPart::Head, h, s, v); }
    void TransitionHairColor(float h, float s, float v, float hEnd, float sEnd, float vEnd) {
        TransitionPartColor(ActorPart::Hair, h, s, v, hEnd, sEnd, vEnd);
    }
    void TransitionEyeColor(float h, float s, float v, float hEnd, float sEnd, float vEnd) {
        TransitionPartColor(ActorPart::Head, h, s, v, hEnd, sEnd, vEnd);
    }
    void TransitionExtraHairColor(float h, float s, float v, float hEnd, float sEnd, float vEnd) {
        TransitionExtraPartColor(ActorPart::Hair, h, s, v, hEnd, sEnd, vEnd);
    }
    void DisableTransitionHairColor() { DisablePartColorTransition(ActorPart::Hair); }
    void DisableTransitionEyeColor() { DisablePartColorTransition(ActorPart::Head); }
    void ChangeHairShadowColor(float r, float g, float b);
    void SetDyeingColor(int, const Zemble::Color&, const std::string& = "") {}
    void SetActorAlpha(float srcBlend, float dstBlend, float alpha);
    void ResetActorAlpha();
    void SetOutlineEnable(bool flag);
    void SetOutlineWidth(float width);
    void SetActorClipRect(float enable, const Zemble::Vector4& rect);
    void SetRimLightEffect(bool enable, float shininess, float scale, float bias, float ratio, const Zemble::Color& color);
    void SetPlanarShadowPlane(float a, float b, float c, float d);
    void SetPlanarShadowLightDir(float x, float y, float z, float w);

    // Timed effects.
    void PlayDissolveEffect(const Zemble::Color& flowColor, float outlineStep, float duration = 1.0f, bool reverse = false,
                            Zemble::Texture* texture = nullptr);
    void PlayDissolveEffect(Zemble::Texture* texture);
    void ResetDissolveEffect();
    void PlayFadeEffect(bool fadeIn, float duration, std::function<void()> callback);
    void PlayBlinkEffect();
    void PlayGhostShadowEffect(float lifetime = 1.0f, float interval = 0.2f);
    void PlayGhostShadowEffectColor(int mode, int maxSnapshots, const Zemble::Color& mainColor, const Zemble::Color& rimColor,
                                    const Zemble::Color& flowColor, float lifetime = 1.0f, float interval = 0.2f);
    void StopGhostShadowEffect();
    void StopAllRenderEffects();
    // The effect of that kind, made on first request (null for an unknown kind).
    IActorRenderEffect* GetOrCreateEffect(ActoRenderEffectType kind);
    const std::vector<std::unique_ptr<IActorRenderEffect>>* renderEffectList() const { return renderEffects.get(); }

    // For the effects: every item with a renderer and a material copy, with its position.
    template <class F>
    void ForEachMaterial(F&& f, bool logMissingRenderer = false);
    // The renderer's own material copy (null for none).
    static Zemble::Material* ClonedMaterial(Zemble::Renderer* renderer);

    // State, for the scripts' readers and tests.
    ActorMaterialQuality materialQualityValue() const { return materialQuality; }
    const std::unordered_map<std::string, Zemble::Ref<Zemble::Transform>>& bones() const { return boneMap; }
    Zemble::Transform* RootBone() const { return rootBone.get(); }
    bool isGrayOn() const { return isGray; }
    bool isPostEffectOn() const { return isPostEffect; }
    int PostEffectType() const { return postEffectType; }
    const Zemble::Vector4& PostEffectParam() const { return postEffectParam; }
    const float* SavedSrcBlend() const { return savedSrcBlend; }
    const float* SavedDstBlend() const { return savedDstBlend; }

    // Serialised with the object template.
    RenderList renderList;

protected:
    void Awake() override;
    void Update() override { TickEffects(); }
    // The afterimage drawer must not outlive the actor's frame.
    void OnDestroy() override;

private:
    void BuildBoneMap();
    void ApplyMaterialVariant();
    void ApplyInstancingSetting(Zemble::Material* material);
    void ApplyLowQualityKeyword();
    void ApplyGrayPostEffect();
    void ApplyActorGray();
    void ApplyMultiColorPostEffect();
    void WritePostEffect();
    Zemble::SkinnedMeshRenderer* GetPartSkinnedMeshRenderer(ActorPart part);
    Zemble::Material* PartMaterial(ActorPart part);
    void ReplacePartMesh(ActorPart part, Zemble::GameObject* source);
    void SetPartMainTexture(ActorPart part, Zemble::Texture* texture);
    void ChangePartColor(ActorPart part, float h, float s, float v);
    void TransitionPartColor(ActorPart part, float h, float s, float v, float hEnd, float sEnd, float vEnd);
    void TransitionExtraPartColor(ActorPart part, float h, float s, float v, float hEnd, float sEnd, float vEnd);
    void DisablePartColorTransition(ActorPart part);
    std::vector<Game::GameObjectAttach*> GetAttachments();
    void TickEffects();
    void LogMissingRenderer() const;

    std::unordered_map<std::string, Zemble::Ref<Zemble::Transform>> boneMap;
    int srpQualityLevel = 0;
    ActorMaterialQuality materialQuality = ActorMaterialQuality::High;
    bool isCastShadow = false;
    bool isDisableAllAttachEffects = false;
    int attachEffectsQualityLevel = -1;
    bool isGray = false;
    bool isActorGray = false;
    bool isHdTexture = false;
    bool isMultiColor = false;
    bool isCulled = false;
    bool isLowQuality = false;
    Zemble::Color multiColor{1.0f, 1.0f, 1.0f, 1.0f};
    Zemble::Ref<Zemble::Material> overrideMaterial;
    bool isPostEffect = false;
    int postEffectType = 0;
    Zemble::Vector4 postEffectParam;
    std::vector<Zemble::Ref<Game::GameObjectAttach>> attachments;
    bool attachmentsFound = false;
    std::unique_ptr<std::vector<std::unique_ptr<IActorRenderEffect>>> renderEffects;
    std::vector<Zemble::Ref<Zemble::MeshRenderer>> meshRenderers;
    bool meshRenderersBuilt = false;
    Zemble::Ref<AnimatorCull> animatorCull;
    Zemble::Ref<Zemble::Transform> rootBone;
    float savedSrcBlend[kSavedBlendCount] = {};
    float savedDstBlend[kSavedBlendCount] = {};
    // Set by SetActorAlpha and cleared by the reset (or a material switch): the saved blends
    // are the ones from before the first of a run of alpha calls.
    bool alphaActive = false;
    std::vector<Zemble::Ref<Vesk::Rendering::SRP::Modules::SRPEffect>> srpEffects;
    bool srpEffectsFound = false;
    int attachEffectsQualityOverrideFlag = -1;
};

template <class F>
void ActorRender::ForEachMaterial(F&& f, bool logMissingRenderer) {
    for (size_t i = 0; i < renderList.size(); ++i) {
        Zemble::Renderer* renderer = renderList[i].renderer.get();
        if (!renderer) {
            if (logMissingRenderer) LogMissingRenderer();
            continue;
        }
        Zemble::Material* material = ClonedMaterial(renderer);
        if (!material) continue;
        f(i, renderer, material);
    }
}
