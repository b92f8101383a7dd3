#include "scripting/bindings/Vesk_Rendering_SRP_Modules_SRPActorWrap.h"

#include "actors/render/ActorRender.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/Renderer.h"
#include "platform/lua/Bind.h"
#include "platform/lua/EnumNames.h"
#include "render/modules/AssetMaskFlag.h"
#include "render/modules/SRPActor.h"
#include "render/pipeline/settings/ModulesSetting.h"
#include "render/pipeline/settings/PipelineEnums.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Vesk_Rendering_SRP_Modules_SRPActorWrap);

namespace {

using namespace Vesk::Rendering::SRP::Modules;
using Vesk::Rendering::SRP::SRPQualityLevel;
using A = SRPActor;

A& Self(A* a) {
    if (!a) ZLua::LuaStack::ThrowNullReference();
    return *a;
}

// The masks and flags cross as enum values of their own types (no Lua tables of values): a
// value read from a getter goes back in, combinations included; a plain number does not.
void SetAssetMaskAdd(A* a, AssetMaskFlag mask) { Self(a).SetAssetMask(int32_t(mask), true); }
void SetAssetMask(A* a, AssetMaskFlag mask, bool add) { Self(a).SetAssetMask(int32_t(mask), add); }
AssetMaskFlag GetMask(A* a) { return AssetMaskFlag(a->assetMask); }
void SetMask(A* a, AssetMaskFlag mask) { a->assetMask = int32_t(mask); }
A::CullingFlag GetCulling(A* a) { return A::CullingFlag(a->cullingFlag); }
void SetCulling(A* a, A::CullingFlag flag) { a->cullingFlag = int32_t(flag); }

int32_t SetQualityLevel(A* a, SRPQualityLevel level) { return Self(a).SetQualityLevel(int32_t(level)); }

// The records are not read by these two steps: a nil one stands for an empty record.
int32_t TryCalcBounds(A* a, ActorSetting* setting) {
    static const ActorSetting none;
    return Self(a).TryCalcBounds(setting ? *setting : none);
}
int32_t TryEnableCulling(A* a, ActorSetting* setting) {
    static const ActorSetting none;
    return Self(a).TryEnableCulling(setting ? *setting : none);
}
// Without quality levels by distance the record is not needed; otherwise it is.
int32_t UpdateQualityLod(A* a, ActorSetting* setting, Zemble::Vector3 viewer, SRPQualityLevel level) {
    A& self = Self(a);
    if (!self.IsQualityLodActive()) return 0;
    if (!setting) ZLua::LuaStack::ThrowNullReference();
    return self.UpdateQualityLod(*setting, viewer, int32_t(level));
}

// The render list of the actor's render component: the component's own list of records, so
// scripts reach each renderer's materials and flags, for as long as that component lives; nil
// without it.
ZLua::Inside<ActorRender::RenderList> RendererList(A* a) {
    auto* render = dynamic_cast<ActorRender*>(Self(a).actorRender());
    if (!render) return {};
    return {&render->GetRenderList(), render};
}

} // namespace

void Vesk_Rendering_SRP_Modules_SRPActorWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<A, Zemble::ScriptBehaviour>(state, "Vesk.Rendering.SRP.Modules.SRPActor")
        .Lifecycle<LifecycleStep::Start>()
        .Lifecycle<LifecycleStep::OnDestroy>()
        .Lifecycle<LifecycleStep::OnEnable>()
        .Lifecycle<LifecycleStep::OnDisable>()
        .Overload<"SetAssetMask", Fn<&SetAssetMaskAdd>, Fn<&SetAssetMask>>()
        .Method<&A::SetDirtyCulling>("SetDirtyCulling")
        .Method<&A::TryCreateRenderingFlags>("TryCreateRenderingFlags")
        .Method<&A::SetOverrideCalcRenderingFlag>("SetOverrideCalcRenderingFlag")
        .Method<&A::SetOverrideQualityLevel>("SetOverrideQualityLevel")
        .Method<&A::SetForceRendereringOff>("SetForceRendereringOff")
        .Method<&A::IsRenderActive>("IsRenderActive")
        .Method<&SetQualityLevel>("SetQualityLevel")
        .Method<&TryCalcBounds>("TryCalcBounds")
        .Method<&TryEnableCulling>("TryEnableCulling")
        .Method<&A::TryDisableCulling>("TryDisableCulling")
        .Method<&A::InVisible>("InVisible")
        .Method<&A::OutVisible>("OutVisible")
        .Method<&UpdateQualityLod>("UpdateQualityLod")
        .Method<&A::TryDisableQualityLod>("TryDisableQualityLod")
        .Method<&A::SetGlobalOverrideQualityLevel>("SetGlobalOverrideQualityLevel")
        .Method<&A::SetGlobalCullingEnabled>("SetGlobalCullingEnabled")
        .Property<&GetMask, &SetMask>("assetMask")
        .Property<&GetCulling, &SetCulling>("cullingFlag")
        .Field<&A::maxDistance>("maxDistance")
        .Property<&RendererList>("cullingRendererList")
        .End();
    // The enums cross without Lua tables; their values print by name.
    EnumNames::Name<AssetMaskFlag>(state, {{1, "Default"}, {2, "UI"}, {4, "Scene"}, {8, "SoftParticle"}, {16, "AttachEffect"},
                                           {32, "Role"}, {64, "RolePart"}, {128, "RoleFollower"}});
    EnumNames::Name<A::CullingFlag>(state, {{1, "CameraFrustum"}, {2, "QualityLod"}});
    EnumNames::Name<SRPQualityLevel>(state, {{0, "Perfect"}, {1, "Good"}, {2, "Normal"}, {3, "Low"}});
}
