/*
 * Exposes ActorRender to Lua, together with its nested RenderItem record and the printable names
 * of ActorMaterialQuality. Many entries bind the component's members directly; the rest go through
 * the small adapters below, which check the receiver, convert between numbers and enums, and fill
 * in the arguments a shorter call leaves out. Register builds the main class first, then
 * RenderItem inside a module of the class's name, and last the enum names.
 */
#include <cstdint>

#include "actors/components/AnimatorCull.h"
#include "actors/render/ActorRender.h"
#include "platform/engine/animation/Animator.h"
#include "platform/lua/Bind.h"
#include "platform/lua/EnumNames.h"
#include "render/pipeline/settings/PipelineEnums.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "ActorRender".
class ActorRenderWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ActorRenderWrap);

namespace {

using Vesk::Rendering::SRP::SRPQualityLevel;
using Zemble::Color;
using Zemble::Texture;

// Turns the receiver into a reference for the adapters below. A null one raises a Lua error here,
// before it can be dereferenced, so each adapter goes through Self before it touches the
// component.
ActorRender& Self(ActorRender* self) {
    if (!self) ZLua::LuaStack::ThrowNullReference();
    return *self;
}

// The list crosses as a handle to the component's own list, so scripts edit what it draws; the
// handle lives as long as the component does.
ZLua::Inside<ActorRender::RenderList> GetRenderList(ActorRender* self) {
    ActorRender& render = Self(self);
    // The first pointer is the list itself and the second the component that contains it, which is
    // what ties the handle's life to its owner.
    return {&render.GetRenderList(), &render};
}
// Replaces the component's list with the given one; nil stands for an empty list.
void SetRenderList(ActorRender* self, ActorRender::RenderList* list) {
    ActorRender& render = Self(self);
    // GetRenderList hands out the component's own list, so r:SetRenderList(r:GetRenderList())
    // arrives with list equal to that address. The call is then skipped, as the list already holds
    // what it would be set to and would otherwise be both source and target of the assignment.
    if (list != &render.GetRenderList()) render.SetRenderList(list ? *list : ActorRender::RenderList{});
}
// The cast gives the result the enum type whose value names are set at the end of Register, so a
// quality of 1 prints as "Mid".
ActorMaterialQuality GetMaterialQuality(ActorRender* self) { return static_cast<ActorMaterialQuality>(Self(self).GetMaterialQuality()); }
// Scripts pass the enum, while the component takes its plain integer value.
void SetSRPQualityLevel(ActorRender* self, SRPQualityLevel level) { Self(self).SetSRPQualityLevel(static_cast<int32_t>(level)); }
// Parts cross as plain numbers.
void ChangePart(ActorRender* self, int part, Zemble::GameObject* source) { Self(self).ChangePart(static_cast<ActorPart>(part), source); }
// The cast does not check the number, so callers have to pass one that is an ActorPart value.
void SetMainTexture(ActorRender* self, int part, Texture* texture) { Self(self).SetMainTexture(static_cast<ActorPart>(part), texture); }

// The shorter forms of the count overloads, with the constants they stand for.
void DisableAttachEffectsAnyLevel(ActorRender* self, bool disable) { Self(self).SetIsDisableAllAttachEffects(disable, -1); }
// A lone texture goes to the component's separate one-argument overload, not to the colour form
// with defaults.
void DissolveTexture(ActorRender* self, Texture* texture) { Self(self).PlayDissolveEffect(texture); }
// The digit in these names counts the arguments with the receiver included. PlayDissolveEffect(c,
// 0.5) lands here and runs as (c, 0.5, 1.0, false, nullptr). The defaults are repeated in each
// shorter form, so a changed default has to be changed in all of them.
void Dissolve3(ActorRender* self, const Color& c, float step) { Self(self).PlayDissolveEffect(c, step, 1.0f, false, nullptr); }
// Takes d from the script; the direction stays forward and no texture is given.
void Dissolve4(ActorRender* self, const Color& c, float step, float d) { Self(self).PlayDissolveEffect(c, step, d, false, nullptr); }
void Dissolve5(ActorRender* self, const Color& c, float step, float d, bool reverse) {
    Self(self).PlayDissolveEffect(c, step, d, reverse, nullptr);
}
// The full form: nothing is filled in, and a nil texture has the same effect as leaving it out.
void Dissolve6(ActorRender* self, const Color& c, float step, float d, bool reverse, Texture* texture) {
    Self(self).PlayDissolveEffect(c, step, d, reverse, texture);
}
// Same as Ghost3 with a lifetime of 1.0 and an interval of 0.2.
void Ghost1(ActorRender* self) { Self(self).PlayGhostShadowEffect(1.0f, 0.2f); }
// Only the interval is filled in: a lifetime of 2 runs as (2, 0.2).
void Ghost2(ActorRender* self, float lifetime) { Self(self).PlayGhostShadowEffect(lifetime, 0.2f); }
void Ghost3(ActorRender* self, float lifetime, float interval) { Self(self).PlayGhostShadowEffect(lifetime, interval); }
// Uses the same 1.0 lifetime and 0.2 interval as Ghost1, written out again here, so the plain and
// coloured ghosts keep equal defaults only if both places are changed together.
void GhostColor6(ActorRender* self, int mode, int count, const Color& a, const Color& b, const Color& c) {
    Self(self).PlayGhostShadowEffectColor(mode, count, a, b, c, 1.0f, 0.2f);
}
// The lifetime comes from the script and the interval stays at 0.2.
void GhostColor7(ActorRender* self, int mode, int count, const Color& a, const Color& b, const Color& c, float lifetime) {
    Self(self).PlayGhostShadowEffectColor(mode, count, a, b, c, lifetime, 0.2f);
}
// Passes all values on, with the mode and count ahead of the three colours and the timings last.
void GhostColor8(ActorRender* self, int mode, int count, const Color& a, const Color& b, const Color& c, float lifetime, float interval) {
    Self(self).PlayGhostShadowEffectColor(mode, count, a, b, c, lifetime, interval);
}
void Dyeing3(ActorRender* self, bool on, const Color& color) { Self(self).SetDyeingColor(on, color, ""); }
void Dyeing4(ActorRender* self, bool on, const Color& color, const std::string& name) { Self(self).SetDyeingColor(on, color, name); }

} // namespace

void ActorRenderWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using A = ActorRender;
    // Free functions are bound like members: their first parameter is the receiver. Within each
    // Overload group made of adapters the forms differ in argument count; PlayDissolveEffect, for
    // instance, has forms of 2, 3, 4, 5 and 6 arguments with the receiver. A new form with a count
    // already taken would have to be told apart by its argument types.
    ClassBuilder<A, Zemble::ScriptBehaviour>(state, "ActorRender")
        .Method<&A::SetRootBone>("SetRootBone")
        .Method<&SetRenderList>("SetRenderList")
        .Method<&GetRenderList>("GetRenderList")
        .Method<&A::GetRenderers>("GetRenderers")
        .Method<&A::GetMeshRenderers>("GetMeshRenderers")
        .Method<&A::GetAnimator>("GetAnimator")
        .Method<&A::GetAnimatorCull>("GetAnimatorCull")
        .Method<&A::GetSkinnedMeshRenderers>("GetSkinnedMeshRenderers")
        .Method<&SetSRPQualityLevel>("SetSRPQualityLevel")
        .Method<&GetMaterialQuality>("GetMaterialQuality")
        .Method<&A::SetMaterialQuality>("SetMaterialQuality")
        .Method<&A::SetRenderOverrideMaterial>("SetRenderOverrideMaterial")
        .Method<&A::SetMaterialKeyword>("SetMaterialKeyword")
        .Method<&A::SetPostEffect>("SetPostEffect")
        .Method<&A::SetIsLowQuality>("SetIsLowQuality")
        .Method<&A::SetIsHdTexture>("SetIsHdTexture")
        .Method<&A::SetActorGray>("SetActorGray")
        .Method<&A::SetIsGray>("SetIsGray")
        .Method<&A::SetIsMultiColor>("SetIsMultiColor")
        .Method<&A::SetIsCastShadow>("SetIsCastShadow")
        .Overload<"SetIsDisableAllAttachEffects", Fn<&DisableAttachEffectsAnyLevel>, Fn<&A::SetIsDisableAllAttachEffects>>()
        .Method<&A::SetAttachEffectsQualityOverrideFlag>("SetAttachEffectsQualityOverrideFlag")
        .Method<&A::StopAllRenderEffects>("StopAllRenderEffects")
        .Overload<"PlayDissolveEffect", Fn<&DissolveTexture>, Fn<&Dissolve3>, Fn<&Dissolve4>, Fn<&Dissolve5>, Fn<&Dissolve6>>()
        .Method<&A::ResetDissolveEffect>("ResetDissolveEffect")
        .Method<&A::PlayFadeEffect>("PlayFadeEffect")
        .Overload<"PlayGhostShadowEffect", Fn<&Ghost1>, Fn<&Ghost2>, Fn<&Ghost3>>()
        .Overload<"PlayGhostShadowEffectColor", Fn<&GhostColor6>, Fn<&GhostColor7>, Fn<&GhostColor8>>()
        .Method<&A::StopGhostShadowEffect>("StopGhostShadowEffect")
        .Method<&A::PlayBlinkEffect>("PlayBlinkEffect")
        .Overload<"SetDyeingColor", Fn<&Dyeing3>, Fn<&Dyeing4>>()
        .Method<&A::SetIsCulled>("SetIsCulled")
        .Method<&A::SetActorClipRect>("SetActorClipRect")
        .Method<&A::SetOutlineEnable>("SetOutlineEnable")
        .Method<&A::ResetActorAlpha>("ResetActorAlpha")
        .Method<&A::SetActorAlpha>("SetActorAlpha")
        .Method<&A::SetOutlineWidth>("SetOutlineWidth")
        .Method<&A::SetLayer>("SetLayer")
        .Method<&A::SetRenderingLayerMask>("SetRenderingLayerMask")
        .Method<&A::SetRimLightEffect>("SetRimLightEffect")
        .Method<&A::SetPlanarShadowPlane>("SetPlanarShadowPlane")
        .Method<&A::SetPlanarShadowLightDir>("SetPlanarShadowLightDir")
        .Method<&A::UpdateRendererMaterials>("UpdateRendererMaterials")
        .Method<&ChangePart>("ChangePart")
        .Method<&A::SetRunTimeAnimatorController>("SetRunTimeAnimatorController")
        .Method<&SetMainTexture>("SetMainTexture")
        .Method<&A::ChangeEyeColor>("ChangeEyeColor")
        .Method<&A::TransitionEyeColor>("TransitionEyeColor")
        .Method<&A::DisableTransitionEyeColor>("DisableTransitionEyeColor")
        .Method<&A::ChangeHairColor>("ChangeHairColor")
        .Method<&A::TransitionHairColor>("TransitionHairColor")
        .Method<&A::TransitionExtraHairColor>("TransitionExtraHairColor")
        .Method<&A::DisableTransitionHairColor>("DisableTransitionHairColor")
        .Method<&A::ChangeHairShadowColor>("ChangeHairShadowColor")
        .End();
    // The records of the render list, reached through the list handles (GetRenderList and
    // SRPActor.cullingRendererList); an element read gives a copy of its record.
    state.BeginModule("ActorRender");
    // The void argument means the record has no base class. The first string is its full name and
    // the second its key inside the open module, so scripts reach it as ActorRender.RenderItem. As
    // reading an element copies it, setting needCjMaterial on that copy leaves the record in the
    // list as it was.
    ClassBuilder<A::RenderItem, void>(state, "ActorRender.RenderItem", "RenderItem")
        .Field<&A::RenderItem::renderer>("renderer")
        .Field<&A::RenderItem::highMaterial>("highMaterial")
        .Field<&A::RenderItem::uiMaterial>("uiMaterial")
        .Field<&A::RenderItem::cjMaterial>("cjMaterial")
        .Field<&A::RenderItem::needCjMaterial>("needCjMaterial")
        .Field<&A::RenderItem::notCastShadow>("notCastShadow")
        .End();
    // Closes the module opened above; whatever is registered between the two calls lands inside
    // "ActorRender", so the pair has to stay balanced around RenderItem.
    state.EndModule();
    // The quality crosses without a Lua table; its values print by name.
    EnumNames::Name<ActorMaterialQuality>(state, {{0, "High"}, {1, "Mid"}, {2, "Low"}, {3, "UI"}, {4, "CJ"}, {5, "Count"}});
}
