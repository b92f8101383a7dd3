/*
 * Controls how an actor is drawn, working on the renderers in renderList. It picks the material
 * variant of each renderer, writes colours, keywords and blend values into the materials, swaps
 * body part meshes, and passes culling and quality settings on to attachments. Gray, multi colour
 * and post effect are also kept as fields, because ApplyMaterialVariant has to write them again
 * after a material switch. Timed effects are made on first use, owned here and advanced by
 * TickEffects.
 */
#include "actors/render/ActorRender.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/ActorServices.h"
#include "actors/components/AnimatorCull.h"
#include "actors/components/GameObjectAttach.h"
#include "render/materials/GPUInstancingOrderGroup.h"
#include "render/materials/MaterialMgr.h"
#include "render/materials/OptimizeShaderKeywordAsset.h"
#include "render/materials/ShaderProperty.h"
#include "actors/render/ActorRenderBlinkEffect.h"
#include "actors/render/ActorRenderDissolveEffect.h"
#include "actors/render/ActorRenderFadeEffect.h"
#include "actors/render/ActorRenderGhostShadowEffect.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/SystemInfo.h"
#include "render/modules/SRPEffect.h"
#include "framework/core/GameLayers.h"

namespace Zemble {
// Stores one render list item as JSON and clones it. A new field has to be added to Write, to the
// name list in Read, to Read itself and to Copy. The specialisation has to stand before the
// registration below, which uses it.
template <>
struct FieldCodec<ActorRender::RenderItem> {
    using Item = ActorRender::RenderItem;
    static nlohmann::json Write(const Item& v, const SerializeContext& c) {
        return nlohmann::json{{"renderer", FieldCodec<decltype(v.renderer)>::Write(v.renderer, c)},
                              {"highMaterial", FieldCodec<decltype(v.highMaterial)>::Write(v.highMaterial, c)},
                              {"uiMaterial", FieldCodec<decltype(v.uiMaterial)>::Write(v.uiMaterial, c)},
                              {"cjMaterial", FieldCodec<decltype(v.cjMaterial)>::Write(v.cjMaterial, c)},
                              {"needCjMaterial", v.needCjMaterial},
                              {"notCastShadow", v.notCastShadow}};
    }
    static void Read(const nlohmann::json& j, Item& v, const SerializeContext& c) {
        Zemble::SkipUnknownMembers(j, {"renderer", "highMaterial", "uiMaterial", "cjMaterial", "needCjMaterial", "notCastShadow"});
        // Reading into a fresh item gives members absent from the JSON their defaults instead of
        // whatever v held before. The contains checks are needed because indexing a const JSON
        // object with a missing key is undefined.
        Item out;
        if (j.contains("renderer")) FieldCodec<decltype(out.renderer)>::Read(j["renderer"], out.renderer, c);
        if (j.contains("highMaterial")) FieldCodec<decltype(out.highMaterial)>::Read(j["highMaterial"], out.highMaterial, c);
        if (j.contains("uiMaterial")) FieldCodec<decltype(out.uiMaterial)>::Read(j["uiMaterial"], out.uiMaterial, c);
        if (j.contains("cjMaterial")) FieldCodec<decltype(out.cjMaterial)>::Read(j["cjMaterial"], out.cjMaterial, c);
        out.needCjMaterial = j.value("needCjMaterial", false);
        out.notCastShadow = j.value("notCastShadow", false);
        v = std::move(out);
    }
    static void Copy(const Item& from, Item& to, const CloneContext& c) {
        FieldCodec<decltype(to.renderer)>::Copy(from.renderer, to.renderer, c);
        FieldCodec<decltype(to.highMaterial)>::Copy(from.highMaterial, to.highMaterial, c);
        FieldCodec<decltype(to.uiMaterial)>::Copy(from.uiMaterial, to.uiMaterial, c);
        FieldCodec<decltype(to.cjMaterial)>::Copy(from.cjMaterial, to.cjMaterial, c);
        to.needCjMaterial = from.needCjMaterial;
        to.notCastShadow = from.notCastShadow;
    }
};
} // namespace Zemble

// renderList is the only registered field; bones, attachments and the effect list are gathered at
// run time.
ZEMBLE_REGISTER_COMPONENT(ActorRender, ZEMBLE_FIELD(renderList))

using Zemble::Material;
using Zemble::Ref;
using Zemble::Renderer;
using Zemble::SkinnedMeshRenderer;

namespace {

// These texts are prefixes: the call sites append the name of the object, the part or both.
constexpr const char* kMissingRenderer = "[ActorRender]模型renderer为空，请检查：";
constexpr const char* kBadPart = "[ActorRender]GetSkinnedMeshRenderer函数参数非法：actorPart =";
constexpr const char* kPartNotSkinned = "[ActorRender]模型部位找不到SkinnedMeshRenderer组件，请检查资源：";
constexpr const char* kNoSource = "[ActorRender]合并的模型为空，请检查资源：";
constexpr const char* kSourceNoActorRender = "[ActorRender]模型没有ActorRender组件，请检查资源：";
constexpr const char* kSourceNoSkinned = "[ActorRender]模型没有SkinnedMeshRenderer组件，请检查资源：";
constexpr const char* kSourceNoMesh = "[ActorRender]模型SkinnedMeshRenderer组件上网格为空，请检查资源：";
constexpr const char* kBonesMismatch = "[ActorRender]模型骨骼不一致，请检查资源：";
constexpr const char* kNoMaterial = "[ActorRender]模型材质球为空，请检查资源：";

// The cast turns a negative number into a huge one, so one comparison covers both ends: 0 to 2
// pass, while -1 and Count (3) fail.
bool IsPart(int part) { return static_cast<unsigned>(part) <= 2u; }

// Left squared to save the root; the callers compare it with 1e-10, which is a distance of
// 0.00001.
float SquaredDistance(const Zemble::Vector4& a, const Zemble::Vector4& b) {
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z, w = a.w - b.w;
    return x * x + y * y + z * z + w * w;
}

void SetKeyword(Material* m, const char* keyword, bool on) {
    if (on) m->EnableKeyword(keyword);
    else m->DisableKeyword(keyword);
}

void SetMainAlpha(Material* m, float alpha) {
    // Reads the colour first so that only its alpha changes and the tint stays.
    Zemble::Color c = m->GetColor(ShaderProperty::MainColor());
    c.a = alpha;
    m->SetColor(ShaderProperty::MainColor(), c);
}

} // namespace

// renderEffects owns its effects through unique_ptr, and deleting them needs their complete type,
// which the includes above provide.
ActorRender::ActorRender() = default;
ActorRender::~ActorRender() = default;

Material* ActorRender::ClonedMaterial(Renderer* renderer) { return MaterialMgr::Instance().GetClonedMaterial(renderer); }

void ActorRender::LogMissingRenderer() const { Zemble::Debug::LogError(std::string(kMissingRenderer) + gameObject()->name()); }

void ActorRender::Awake() {
    multiColor = Zemble::Color(1.0f, 1.0f, 1.0f, 1.0f);
    // The two results are dropped on purpose: the calls fill the attachment and mesh renderer
    // caches.
    GetAttachments();
    GetMeshRenderers();
    // Fixed path to the skeleton's root; SetRootBone later hands the result to the skinned
    // renderers.
    Zemble::Transform* root = transform()->Find("GameObject/Bip001");
    rootBone = root;
    std::fill(std::begin(savedSrcBlend), std::end(savedSrcBlend), 0.0f);
    std::fill(std::begin(savedDstBlend), std::end(savedDstBlend), 0.0f);
    BuildBoneMap();
}

// Maps bone names to this actor's transforms, for ReplacePartMesh to bind foreign meshes to.
// try_emplace keeps the first entry of a name, so with duplicates the earlier object in the tree
// wins, and objects of the tree win over bones that are only referenced by a skinned renderer.
void ActorRender::BuildBoneMap() {
    boneMap.clear();
    std::vector<Zemble::GameObject*> tree;
    gameObject()->CollectTree(tree, true);
    for (Zemble::GameObject* go : tree) boneMap.try_emplace(go->name(), Ref<Zemble::Transform>(go->transform()));
    for (SkinnedMeshRenderer* skinned : gameObject()->GetComponentsInChildren<SkinnedMeshRenderer>(true))
        for (const auto& bone : skinned->bones)
            if (bone) boneMap.try_emplace(bone->name(), bone);
}

std::vector<Renderer*> ActorRender::GetRenderers() const {
    // The result has one entry per list item, null where the renderer is missing, so its indices
    // match renderList.
    std::vector<Renderer*> out(renderList.size(), nullptr);
    for (size_t i = 0; i < renderList.size(); ++i) out[i] = renderList[i].renderer.get();
    return out;
}

std::vector<Zemble::MeshRenderer*> ActorRender::GetMeshRenderers() {
    // The list is gathered once and then kept as references. Entries are not filtered again on
    // later calls, so callers have to expect null among them.
    if (!meshRenderersBuilt) {
        meshRenderersBuilt = true;
        for (const RenderItem& item : renderList)
            if (auto* mesh = dynamic_cast<Zemble::MeshRenderer*>(item.renderer.get())) meshRenderers.emplace_back(mesh);
    }
    std::vector<Zemble::MeshRenderer*> out;
    out.reserve(meshRenderers.size());
    for (const auto& r : meshRenderers) out.push_back(r.get());
    return out;
}

std::vector<SkinnedMeshRenderer*> ActorRender::GetSkinnedMeshRenderers() const {
    std::vector<SkinnedMeshRenderer*> out;
    // The cast yields null for missing renderers and other kinds, which drop out; positions in the
    // result therefore need not match renderList.
    for (const RenderItem& item : renderList)
        if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(item.renderer.get())) out.push_back(skinned);
    return out;
}

AnimatorCull* ActorRender::GetAnimatorCull() {
    if (!animatorCull) {
        AnimatorCull* cull = gameObject()->GetComponent<AnimatorCull>();
        // Adds the component when the actor has none, so SetIsCulled and GetAnimator can use the
        // result without a check, but asking for it may change the object.
        if (!cull) cull = gameObject()->AddComponent<AnimatorCull>();
        animatorCull = cull;
    }
    return animatorCull.get();
}

Zemble::Animator* ActorRender::GetAnimator() { return GetAnimatorCull()->TryInitAnimator(); }

void ActorRender::SetRunTimeAnimatorController(Zemble::RuntimeAnimatorController* controller) {
    // Looks the animator up directly, so unlike GetAnimator this adds no AnimatorCull. A null
    // controller leaves the current one in place.
    auto* animator = gameObject()->GetComponent<Zemble::Animator>();
    if (animator && controller) animator->SetRuntimeAnimatorController(controller);
}

void ActorRender::SetRootBone() {
    for (SkinnedMeshRenderer* skinned : GetSkinnedMeshRenderers()) skinned->rootBone = rootBone;
}

// ---- material variants ----

void ActorRender::SetMaterialQuality(int quality) {
    // Rejects Count (5) and anything above it, and negative numbers too, which become huge as
    // unsigned.
    if (static_cast<unsigned>(quality) > 4u) return;
    auto value = static_cast<ActorMaterialQuality>(quality);
    // Folded before the comparison, so going from High to Low (2) counts as no change and the
    // materials are left alone.
    if (value == ActorMaterialQuality::Mid || value == ActorMaterialQuality::Low) value = ActorMaterialQuality::High;
    if (value == materialQuality) return;
    materialQuality = value;
    ApplyMaterialVariant();
}

void ActorRender::SetRenderOverrideMaterial(Material* material) {
    // Passing null ends the override, and ApplyMaterialVariant then returns to the variant of the
    // current quality.
    if (overrideMaterial == Ref<Material>(material)) return;
    overrideMaterial = material;
    ApplyMaterialVariant();
}

void ActorRender::ApplyMaterialVariant() {
    MaterialMgr& mgr = MaterialMgr::Instance();
    bool switched = false;
    for (RenderItem& item : renderList) {
        Renderer* renderer = item.renderer.get();
        if (!renderer) continue;
        switched = true;
        // The override beats every quality variant and skips the instancing setting.
        if (overrideMaterial) {
            mgr.SetSharedMaterial(renderer, overrideMaterial.get());
            continue;
        }
        // The high material is the fallback: a UI or CJ request changes it only if the item has a
        // material for that variant.
        Material* material = item.highMaterial.get();
        if (materialQuality == ActorMaterialQuality::UI && item.uiMaterial) material = item.uiMaterial.get();
        if (materialQuality == ActorMaterialQuality::CJ && item.cjMaterial) material = item.cjMaterial.get();
        renderer->SetEnabled(true);
        ApplyInstancingSetting(material);
        mgr.SetSharedMaterial(renderer, material);
    }
    // With no live renderer no copy was replaced, so a running alpha change stays valid.
    if (!switched) return;
    // The new copies carry none of the old values; the alpha run is over with them.
    alphaActive = false;
    // The flags stay set under an override but are not written into its material; they take effect
    // again once it is removed.
    if (overrideMaterial) return;
    // Gray and multi colour share the single post effect slot. With both set, multi colour is
    // written last and wins. Actor gray has its own shader value and works beside either.
    if (isGray) ApplyGrayPostEffect();
    if (isActorGray) ApplyActorGray();
    if (isMultiColor) ApplyMultiColorPostEffect();
    // The unchanged-request shortcut above leaves fresh copies without the stored slot.
    if (isPostEffect) WritePostEffect();
}

void ActorRender::ApplyInstancingSetting(Material* material) {
    if (!material) return;
    // The scene optimisation's switch (actor services); without it, whether the device can.
    const auto& query = ActorServices::Get().isEnableGPUInstancing;
    if (query ? !query() : !Zemble::SystemInfo::supportsInstancing()) {
        // Instancing is only ever switched off here. A material that has it disabled stays that
        // way even where instancing is allowed.
        material->SetEnableInstancing(false);
        return;
    }
    // The render order matters only for instanced drawing, and only the plain mesh renderers are
    // handed over, not the skinned ones.
    if (material->enableInstancing()) GPUInstancingOrderGroup::RefreshRenderOrder(gameObject(), GetMeshRenderers());
}

void ActorRender::SetIsLowQuality(bool flag) {
    if (flag == isLowQuality) return;
    isLowQuality = flag;
    ApplyLowQualityKeyword();
}

void ActorRender::ApplyLowQualityKeyword() {
    // The keyword is written in both directions, so clearing the flag also removes it from
    // materials that had it.
    ForEachMaterial([&](size_t, Renderer*, Material* m) { SetKeyword(m, lowQualityKeyword, isLowQuality); });
}

void ActorRender::SetIsHdTexture(bool flag) {
    if (flag == isHdTexture) return;
    isHdTexture = flag;
    SetMaterialKeyword("ENABLE_HD_TEX", flag);
}

void ActorRender::SetMaterialKeyword(const std::string& keyword, bool enable) {
    // The keyword is not remembered here: ApplyMaterialVariant does not set it again on the
    // materials it switches to.
    ForEachMaterial([&](size_t, Renderer*, Material* m) {
        if (enable) m->EnableKeyword(keyword);
        else m->DisableKeyword(keyword);
    });
}

// Treats the part as an index into renderList, so Hair needs at least three items. An unknown
// part, or one whose renderer is not skinned, is logged and gives null; a list that is too short
// throws instead.
SkinnedMeshRenderer* ActorRender::GetPartSkinnedMeshRenderer(ActorPart part) {
    const int index = static_cast<int>(part);
    if (!IsPart(index)) {
        Zemble::Debug::LogError(std::string(kBadPart) + ActorPartName(part));
        return nullptr;
    }
    if (static_cast<size_t>(index) >= renderList.size())
        throw Zemble::IndexOutOfRangeException("[ActorRender] the render list has no item for part " + ActorPartName(part));
    auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderList[static_cast<size_t>(index)].renderer.get());
    if (!skinned) {
        Zemble::Debug::LogError(std::string(kPartNotSkinned) + gameObject()->name() + ", " + ActorPartName(part));
        return nullptr;
    }
    return skinned;
}

Material* ActorRender::PartMaterial(ActorPart part) {
    SkinnedMeshRenderer* skinned = GetPartSkinnedMeshRenderer(part);
    // Null here means the part lookup has failed and was logged; the colour methods then do
    // nothing.
    return skinned ? ClonedMaterial(skinned) : nullptr;
}

void ActorRender::SetMainTexture(ActorPart part, Zemble::Texture* texture) {
    // Unknown parts are dropped silently here, before the lookup below would log them.
    if (!IsPart(static_cast<int>(part))) return;
    SetPartMainTexture(part, texture);
}

void ActorRender::SetPartMainTexture(ActorPart part, Zemble::Texture* texture) {
    SkinnedMeshRenderer* skinned = GetPartSkinnedMeshRenderer(part);
    // A null texture is ignored, so this cannot be used to clear the current one.
    if (!skinned || !texture) return;
    if (Material* m = ClonedMaterial(skinned)) m->SetTexture(ShaderProperty::MainTex(), texture);
}

void ActorRender::ChangePart(ActorPart part, Zemble::GameObject* source) {
    if (!IsPart(static_cast<int>(part))) return;
    ReplacePartMesh(part, source);
}

// Dresses a part of this actor in the mesh of another object. The source's bones are replaced by
// this actor's transforms of the same name, so the new mesh follows this skeleton. The source
// needs an ActorRender, a skinned renderer and a mesh; if one of them is missing, the error is
// logged and the part keeps what it had.
void ActorRender::ReplacePartMesh(ActorPart part, Zemble::GameObject* source) {
    SkinnedMeshRenderer* target = GetPartSkinnedMeshRenderer(part);
    if (!target) return;
    if (!source) {
        Zemble::Debug::LogError(std::string(kNoSource) + ActorPartName(part));
        return;
    }
    auto* sourceRender = source->GetComponent<ActorRender>();
    if (!sourceRender) {
        Zemble::Debug::LogError(std::string(kSourceNoActorRender) + source->name());
        return;
    }
    auto* sourceSkinned = source->GetComponentInChildren<SkinnedMeshRenderer>(false);
    if (!sourceSkinned) {
        Zemble::Debug::LogError(std::string(kSourceNoSkinned) + source->name());
        return;
    }
    if (!sourceSkinned->sharedMesh) {
        Zemble::Debug::LogError(std::string(kSourceNoMesh) + source->name());
        return;
    }
    MaterialMgr::Instance().ResumeSharedMaterials(target);

    std::vector<Ref<Zemble::Transform>> bones;
    bones.reserve(sourceSkinned->bones.size());
    for (const auto& bone : sourceSkinned->bones) {
        if (!bone) continue;
        // The lookup goes by name alone, so both skeletons have to use the same bone names. If
        // none matches, the source is refused below.
        auto it = boneMap.find(bone->name());
        if (it != boneMap.end()) bones.push_back(it->second);
    }
    if (bones.empty()) {
        Zemble::Debug::LogError(std::string(kBonesMismatch) + gameObject()->name() + ", " + source->name());
        return;
    }
    if (sourceRender->renderList.empty())
        throw Zemble::IndexOutOfRangeException("[ActorRender] the source's render list is empty: " + source->name());
    // The first item of the source's list supplies the materials, whichever part is being
    // replaced.
    const RenderItem& first = sourceRender->renderList[0];
    // Copies of the references are taken because UpdateRendererMaterials writes into a render
    // list, which would be the same one if the source were this actor.
    Ref<Material> high = first.highMaterial, ui = first.uiMaterial, cj = first.cjMaterial;
    // Recording the variants in the list lets a later quality change pick the new part's materials
    // rather than those of the old mesh.
    UpdateRendererMaterials(target, high.get(), ui.get(), cj.get());

    Material* chosen = high.get();
    // CJ falls back to the high material when the source has none of its own, while UI requires
    // one.
    if (materialQuality == ActorMaterialQuality::UI) chosen = ui.get();
    else if (materialQuality == ActorMaterialQuality::CJ && cj) chosen = cj.get();
    if (!chosen) {
        Zemble::Debug::LogError(std::string(kNoMaterial) + source->name());
        return;
    }
    target->bones = std::move(bones);
    target->sharedMesh = sourceSkinned->sharedMesh;
    target->SetSharedMaterial(chosen);
}

// Changes only the list entries of that renderer, null variants included; what it currently draws
// with is left to the caller.
void ActorRender::UpdateRendererMaterials(Renderer* renderer, Material* high, Material* ui, Material* cj) {
    if (!renderer) return;
    for (RenderItem& item : renderList) {
        if (item.renderer.get() != renderer) continue;
        item.highMaterial = high;
        item.uiMaterial = ui;
        item.cjMaterial = cj;
    }
}

// ---- renderer switches ----

void ActorRender::SetLayer(int layer) {
    for (RenderItem& item : renderList) {
        if (Renderer* r = item.renderer.get()) r->gameObject()->SetLayer(layer);
        else LogMissingRenderer();
    }
}

// Hides the actor by moving its renderers to the Invisible layer, which leaves their enabled state
// alone. The animator and the attached effects are told as well. Coming back puts the renderers on
// the Default layer.
void ActorRender::SetIsCulled(bool flag) {
    if (flag == isCulled) return;
    isCulled = flag;
    GetAnimatorCull()->SetIsCulled(flag);
    const int layer = flag ? GameLayers::Invisible() : GameLayers::Default();
    for (RenderItem& item : renderList)
        if (Renderer* r = item.renderer.get()) r->gameObject()->SetLayer(layer);
    for (Game::GameObjectAttach* attachment : GetAttachments()) attachment->SetIsDisableEffect(flag);
}

void ActorRender::SetIsCastShadow(bool flag) {
    isCastShadow = flag;
    for (RenderItem& item : renderList) {
        Renderer* r = item.renderer.get();
        if (!r) continue;
        // An item marked notCastShadow stays without a shadow even when the actor as a whole casts
        // one.
        r->shadowCastingMode = (flag && !item.notCastShadow) ? Zemble::ShadowCastingMode::On : Zemble::ShadowCastingMode::Off;
    }
}

void ActorRender::SetRenderingLayerMask(uint32_t mask) {
    for (RenderItem& item : renderList) {
        if (Renderer* r = item.renderer.get()) r->renderingLayerMask = mask;
        else LogMissingRenderer();
    }
}

// Searches the children while attachmentsFound is false and afterwards works from the cache, so an
// attachment added later is not seen. Entries that have become null are left out of the result.
std::vector<Game::GameObjectAttach*> ActorRender::GetAttachments() {
    if (!attachmentsFound) {
        attachmentsFound = true;
        for (Game::GameObjectAttach* a : gameObject()->GetComponentsInChildren<Game::GameObjectAttach>(false)) attachments.emplace_back(a);
    }
    std::vector<Game::GameObjectAttach*> out;
    for (const auto& a : attachments)
        if (a) out.push_back(a.get());
    return out;
}

void ActorRender::SetIsDisableAllAttachEffects(bool disable, int qualityLevel) {
    // Both values have to match to skip the work: a new quality level alone is still passed on.
    if (disable == isDisableAllAttachEffects && qualityLevel == attachEffectsQualityLevel) return;
    isDisableAllAttachEffects = disable;
    attachEffectsQualityLevel = qualityLevel;
    for (Game::GameObjectAttach* attachment : GetAttachments()) attachment->SetIsSceneOptimize(disable, qualityLevel);
}

void ActorRender::SetAttachEffectsQualityOverrideFlag(int flag) {
    if (flag == attachEffectsQualityOverrideFlag) return;
    attachEffectsQualityOverrideFlag = flag;
    // This call has to come first, since it fills the attachments cache tested next.
    std::vector<Game::GameObjectAttach*> found = GetAttachments();
    // Tests the cache and not the filtered result, so an actor that once had attachments does not
    // turn to the SRPEffect path when they are gone. That path serves actors whose effects sit
    // directly among their children, and its search result is cached too.
    if (!attachments.empty()) {
        for (Game::GameObjectAttach* attachment : found) attachment->SetEffectQualityOverrideFlag(flag);
        return;
    }
    using Vesk::Rendering::SRP::Modules::SRPEffect;
    if (!srpEffectsFound) {
        srpEffectsFound = true;
        for (SRPEffect* effect : gameObject()->GetComponentsInChildren<SRPEffect>(false)) srpEffects.emplace_back(effect);
    }
    for (const auto& effect : srpEffects)
        if (effect) effect->SetOverrideCalcRenderingFlag(flag);
}

// ---- colours and material values ----

void ActorRender::SetPostEffect(bool enable, int type, const Zemble::Vector4& param) {
    // The tolerance absorbs rounding noise: a change of 0.001 in one component gives 1e-6, well
    // above 1e-10, and is written. Type and switch have to match exactly.
    if (enable == isPostEffect && type == postEffectType && SquaredDistance(param, postEffectParam) < 1e-10f) return;
    isPostEffect = enable;
    postEffectType = type;
    postEffectParam = param;
    WritePostEffect();
}

// Writes the stored slot without comparing, which ApplyMaterialVariant relies on for fresh copies.
void ActorRender::WritePostEffect() {
    // Function statics, so each property name is looked up once and not on every write.
    static const int typeId = Zemble::Shader::PropertyToID("_PostEffectType");
    static const int paramId = Zemble::Shader::PropertyToID("_PostEffectParam");
    ForEachMaterial([&](size_t, Renderer*, Material* m) {
        if (!isPostEffect) {
            // Dropping the keyword is enough to switch off; the old type and parameter stay in the
            // material until the next enable overwrites them.
            m->DisableKeyword(OptimizeShaderKeywordAsset::kPostEffectKeyword);
            return;
        }
        m->EnableKeyword(OptimizeShaderKeywordAsset::kPostEffectKeyword);
        m->SetFloat(typeId, static_cast<float>(postEffectType));
        m->SetVector(paramId, postEffectParam);
    });
}

void ActorRender::SetIsGray(bool flag) {
    if (flag == isGray) return;
    isGray = flag;
    ApplyGrayPostEffect();
}

void ActorRender::ApplyGrayPostEffect() {
    // The effect type is the table's mask for the keyword. Without a table nothing is written, but
    // isGray stays stored and the next material switch tries again.
    if (auto* table = OptimizeShaderKeywordAsset::Instance()) SetPostEffect(isGray, table->GetKeywordMask("NormalGray"), Zemble::Vector4());
}

void ActorRender::SetIsMultiColor(bool flag, const Zemble::Color& color) {
    // Colours become vectors so the shared distance test can be used; alpha counts like the other
    // channels.
    const Zemble::Vector4 a(color.r, color.g, color.b, color.a), b(multiColor.r, multiColor.g, multiColor.b, multiColor.a);
    if (flag == isMultiColor && SquaredDistance(a, b) < 1e-10f) return;
    isMultiColor = flag;
    multiColor = color;
    ApplyMultiColorPostEffect();
}

void ActorRender::ApplyMultiColorPostEffect() {
    // The colour travels as the effect's parameter, in the order r, g, b, a.
    if (auto* table = OptimizeShaderKeywordAsset::Instance())
        SetPostEffect(isMultiColor, table->GetKeywordMask("MultiColor"), Zemble::Vector4(multiColor.r, multiColor.g, multiColor.b, multiColor.a));
}

void ActorRender::SetActorGray(bool flag) {
    if (flag == isActorGray) return;
    isActorGray = flag;
    ApplyActorGray();
}

void ActorRender::ApplyActorGray() {
    const int id = ShaderProperty::EnableGray();
    ForEachMaterial([&](size_t, Renderer*, Material* m) {
        // Materials whose shader lacks the property are passed over.
        if (m->HasProperty(id)) m->SetFloat(id, isActorGray ? 1.0f : 0.0f);
    });
}

// Sets one fixed hue, saturation and value for the part, and ends both the normal and the extra
// transition that earlier calls may have started.
void ActorRender::ChangePartColor(ActorPart part, float h, float s, float v) {
    Material* m = PartMaterial(part);
    if (!m) return;
    m->SetFloat(ShaderProperty::EnableHSV(), 1.0f);
    m->DisableKeyword("ENABLE_HSV_TRANSITION");
    m->SetFloat(ShaderProperty::EnableExtraHSVTransition(), 0.0f);
    m->SetFloat(ShaderProperty::Hue(), h);
    m->SetFloat(ShaderProperty::Saturation(), s);
    m->SetFloat(ShaderProperty::Value(), v);
}

// The plain values are the start of the transition and the End values its target. Unlike
// ChangePartColor it leaves the extra transition as it is.
void ActorRender::TransitionPartColor(ActorPart part, float h, float s, float v, float hEnd, float sEnd, float vEnd) {
    Material* m = PartMaterial(part);
    if (!m) return;
    m->SetFloat(ShaderProperty::EnableHSV(), 1.0f);
    m->SetFloat(ShaderProperty::Hue(), h);
    m->SetFloat(ShaderProperty::Saturation(), s);
    m->SetFloat(ShaderProperty::Value(), v);
    m->EnableKeyword("ENABLE_HSV_TRANSITION");
    m->SetFloat(ShaderProperty::HueEnd(), hEnd);
    m->SetFloat(ShaderProperty::SaturationEnd(), sEnd);
    m->SetFloat(ShaderProperty::ValueEnd(), vEnd);
}

void ActorRender::TransitionExtraPartColor(ActorPart part, float h, float s, float v, float hEnd, float sEnd, float vEnd) {
    Material* m = PartMaterial(part);
    if (!m) return;
    // Only the extra set is written here; the EnableHSV switch and the transition keyword keep the
    // state earlier calls gave them. ChangePartColor clears this switch, so the extra transition
    // has to be set after it.
    m->SetFloat(ShaderProperty::EnableExtraHSVTransition(), 1.0f);
    m->SetFloat(ShaderProperty::ExtraHue(), h);
    m->SetFloat(ShaderProperty::ExtraSaturation(), s);
    m->SetFloat(ShaderProperty::ExtraValue(), v);
    m->SetFloat(ShaderProperty::ExtraHueEnd(), hEnd);
    m->SetFloat(ShaderProperty::ExtraSaturationEnd(), sEnd);
    m->SetFloat(ShaderProperty::ExtraValueEnd(), vEnd);
}

void ActorRender::DisablePartColorTransition(ActorPart part) {
    Material* m = PartMaterial(part);
    if (!m) return;
    // Only the switch and the keyword are cleared; the hue, saturation and value numbers remain in
    // the material.
    m->SetFloat(ShaderProperty::EnableHSV(), 0.0f);
    m->DisableKeyword("ENABLE_HSV_TRANSITION");
}

void ActorRender::ChangeHairShadowColor(float r, float g, float b) {
    Material* m = PartMaterial(ActorPart::Hair);
    // The shadow colour is applied only while HSV is on for the hair, so ChangePartColor or
    // TransitionPartColor has to come first.
    if (!m || m->GetFloat(ShaderProperty::EnableHSV()) == 0.0f) return;
    // The inputs run from 0 to 255 and the shader takes 0 to 1: 51 becomes 0.2. Alpha is fixed at
    // 1.
    m->SetColor(ShaderProperty::FirstShadowMultColor(), Zemble::Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f));
}

// Makes the actor translucent with the given blend factors, switching amount dissolve, flow and
// outline off. A run lasts from the first call until ResetActorAlpha or a material switch. With
// calls at alpha 0.5 and then 0.3, only the first stores the blends, so the reset brings back
// those from before the run.
void ActorRender::SetActorAlpha(float srcBlend, float dstBlend, float alpha) {
    // Only the first of a run of alpha calls saves: later ones would save their own blends.
    const bool save = !alphaActive;
    alphaActive = true;
    ForEachMaterial(
        [&](size_t i, Renderer*, Material* m) {
            m->SetFloat(ShaderProperty::EnableDissolveAmount(), 0.0f);
            // Colour and vertex dissolve use the same keyword, so it is dropped only when both of
            // them are off as well.
            if (std::abs(m->GetFloat(ShaderProperty::EnableDissolveColorAmount())) < 1e-4f &&
                std::abs(m->GetFloat(ShaderProperty::EnableDissolveVertex())) < 1e-4f)
                m->DisableKeyword("ENABLE_DISSOLVE");
            m->DisableKeyword("ENABLE_FLOW");
            m->SetFloat(ShaderProperty::EnableFlowMul(), 0.0f);
            m->SetFloat(ShaderProperty::EnableOutline(), 0.0f);
            if (save && i < kSavedBlendCount) {
                // The save has to read the blends before the two writes below replace them. The
                // index test keeps a long render list from running past the fixed arrays.
                savedSrcBlend[i] = m->GetFloat(ShaderProperty::SrcBlend());
                savedDstBlend[i] = m->GetFloat(ShaderProperty::DstBlend());
            }
            m->SetFloat(ShaderProperty::SrcBlend(), srcBlend);
            m->SetFloat(ShaderProperty::DstBlend(), dstBlend);
            SetMainAlpha(m, alpha);
            m->SetRenderQueue(3000);
        },
        true);
}

// Ends the run. Only the blend factors come from saved values; outline, alpha and render queue are
// set to fixed ones, and the dissolve and flow switches are not touched.
void ActorRender::ResetActorAlpha() {
    alphaActive = false;
    ForEachMaterial([&](size_t i, Renderer*, Material* m) {
        if (i < kSavedBlendCount) {
            m->EnableKeyword("ENABLE_ALPHA_BLEND");
            m->SetFloat(ShaderProperty::SrcBlend(), savedSrcBlend[i]);
            m->SetFloat(ShaderProperty::DstBlend(), savedDstBlend[i]);
        }
        m->SetFloat(ShaderProperty::EnableOutline(), 1.0f);
        SetMainAlpha(m, 1.0f);
        m->SetRenderQueue(2000);
    });
}

void ActorRender::SetOutlineEnable(bool flag) {
    ForEachMaterial([&](size_t, Renderer*, Material* m) { m->SetFloat(ShaderProperty::EnableOutline(), flag ? 1.0f : 0.0f); });
}

void ActorRender::SetOutlineWidth(float width) {
    ForEachMaterial([&](size_t, Renderer*, Material* m) { m->SetFloat(ShaderProperty::OutlineWidth(), width); }, true);
}

void ActorRender::SetActorClipRect(float enable, const Zemble::Vector4& rect) {
    ForEachMaterial([&](size_t, Renderer*, Material* m) {
        m->SetFloat(ShaderProperty::EnableClipRect(), enable);
        m->SetVector(ShaderProperty::ClipRect(), rect);
    });
}

void ActorRender::SetRimLightEffect(bool enable, float shininess, float scale, float bias, float ratio, const Zemble::Color& color) {
    ForEachMaterial(
        [&](size_t, Renderer*, Material* m) {
            if (!enable) {
                // Switching off writes only the switch, so the other arguments are ignored and the
                // old rim values stay in the material.
                m->SetFloat(ShaderProperty::EnableRimLight(), 0.0f);
                return;
            }
            m->SetFloat(ShaderProperty::EnableRimLight(), 1.0f);
            m->SetColor(ShaderProperty::RGColor(), color);
            m->SetFloat(ShaderProperty::RGShininess(), shininess);
            m->SetFloat(ShaderProperty::RGScale(), scale);
            m->SetFloat(ShaderProperty::RGBias(), bias);
            m->SetFloat(ShaderProperty::RGRatio(), ratio);
        },
        true);
}

void ActorRender::SetPlanarShadowPlane(float a, float b, float c, float d) {
    ForEachMaterial([&](size_t, Renderer*, Material* m) { m->SetVector(ShaderProperty::PlanarShadowPlane(), Zemble::Vector4(a, b, c, d)); },
                    true);
}

void ActorRender::SetPlanarShadowLightDir(float x, float y, float z, float w) {
    ForEachMaterial(
        [&](size_t, Renderer*, Material* m) { m->SetVector(ShaderProperty::PlanarShadowLightDir(), Zemble::Vector4(x, y, z, w)); }, true);
}

// ---- timed effects ----

IActorRenderEffect* ActorRender::GetOrCreateEffect(ActoRenderEffectType kind) {
    // The list is created with the first effect, so actors that never play one carry no list. The
    // search below keeps it at one effect per kind, which lets callers cast the result to the
    // class of the kind they asked for.
    if (!renderEffects) renderEffects = std::make_unique<std::vector<std::unique_ptr<IActorRenderEffect>>>();
    for (const auto& effect : *renderEffects)
        if (effect->GetEffectType() == kind) return effect.get();
    std::unique_ptr<IActorRenderEffect> made;
    switch (kind) {
    case ActoRenderEffectType::DissolveEffect: made = std::make_unique<ActorRenderDissolveEffect>(this); break;
    case ActoRenderEffectType::FadeEffect: made = std::make_unique<ActorRenderFadeEffect>(this); break;
    case ActoRenderEffectType::BlinkEffect: made = std::make_unique<ActorRenderBlinkEffect>(this); break;
    case ActoRenderEffectType::GhostShadowEffect: made = std::make_unique<ActorRenderGhostShadowEffect>(this); break;
    default: return nullptr;
    }
    // The list holds pointers, so an effect's address stays the same when the vector grows. An
    // unknown kind has already returned null above.
    renderEffects->push_back(std::move(made));
    return renderEffects->back().get();
}

void ActorRender::TickEffects() {
    if (!renderEffects) return;
    // An effect's end may call the scripts, which may destroy this render.
    Zemble::AliveCheck alive(this);
    // Counts by index and reads the size anew each turn, because a script called from an effect
    // may start another kind, and the growing vector would break an iterator. Stopped effects
    // remain in the list and are ticked as well.
    for (size_t i = 0; i < renderEffects->size(); ++i) {
        (*renderEffects)[i]->TickEffect();
        if (!alive) return;
    }
}

void ActorRender::PlayDissolveEffect(const Zemble::Color& flowColor, float outlineStep, float duration, bool reverse,
                                     Zemble::Texture* texture) {
    auto* effect = static_cast<ActorRenderDissolveEffect*>(GetOrCreateEffect(ActoRenderEffectType::DissolveEffect));
    const Zemble::Vector3 p = transform()->position();
    // The running effect is stopped before its texture and box are replaced, so it ends with the
    // values it was started with.
    effect->StopEffect();
    effect->dissolveTexture = texture;
    // The box is laid around the actor's position at this moment; it is computed once here and not
    // updated if the actor moves.
    effect->boxMin = p + dissolveBoxMinOffset;
    effect->boxMax = p + dissolveBoxMaxOffset;
    effect->Play(flowColor, outlineStep, duration, reverse);
}

void ActorRender::PlayDissolveEffect(Zemble::Texture* texture) {
    auto* effect = static_cast<ActorRenderDissolveEffect*>(GetOrCreateEffect(ActoRenderEffectType::DissolveEffect));
    // This form sets no box, so boxMin and boxMax keep the values of the effect object.
    effect->StopEffect();
    effect->dissolveTexture = texture;
    effect->Play();
}

void ActorRender::ResetDissolveEffect() {
    // Creates the effect if none has been played, so Reset may run on one that never started.
    static_cast<ActorRenderDissolveEffect*>(GetOrCreateEffect(ActoRenderEffectType::DissolveEffect))->Reset();
}

void ActorRender::PlayFadeEffect(bool fadeIn, float duration, std::function<void()> callback) {
    static_cast<ActorRenderFadeEffect*>(GetOrCreateEffect(ActoRenderEffectType::FadeEffect))->Play(fadeIn, duration, std::move(callback));
}

void ActorRender::PlayBlinkEffect() { static_cast<ActorRenderBlinkEffect*>(GetOrCreateEffect(ActoRenderEffectType::BlinkEffect))->Play(); }

void ActorRender::PlayGhostShadowEffect(float lifetime, float interval) {
    auto* effect = static_cast<ActorRenderGhostShadowEffect*>(GetOrCreateEffect(ActoRenderEffectType::GhostShadowEffect));
    // The pose is recorded before Play, giving the effect the matrix the actor had at the start.
    effect->startMatrix = transform()->localToWorldMatrix();
    effect->Play(lifetime, interval);
}

void ActorRender::PlayGhostShadowEffectColor(int mode, int maxSnapshots, const Zemble::Color& mainColor, const Zemble::Color& rimColor,
                                             const Zemble::Color& flowColor, float lifetime, float interval) {
    auto* effect = static_cast<ActorRenderGhostShadowEffect*>(GetOrCreateEffect(ActoRenderEffectType::GhostShadowEffect));
    effect->startMatrix = transform()->localToWorldMatrix();
    effect->Play(mode, maxSnapshots, mainColor, rimColor, flowColor, lifetime, interval);
}

// May create the effect merely to stop it, so StopEffect has to cope with one that was never
// played.
void ActorRender::StopGhostShadowEffect() { GetOrCreateEffect(ActoRenderEffectType::GhostShadowEffect)->StopEffect(); }

void ActorRender::OnDestroy() {
    if (!renderEffects) return;
    // Ghost shadows are the only kind stopped explicitly here; the other effects are simply
    // deleted together with their owner.
    for (const auto& effect : *renderEffects)
        if (effect->GetEffectType() == ActoRenderEffectType::GhostShadowEffect) effect->StopEffect();
}

void ActorRender::StopAllRenderEffects() {
    if (!renderEffects) return;
    // The effects are stopped but stay in the list, so the next Play of a kind reuses its object.
    for (size_t i = 0; i < renderEffects->size(); ++i) (*renderEffects)[i]->StopEffect();
}
