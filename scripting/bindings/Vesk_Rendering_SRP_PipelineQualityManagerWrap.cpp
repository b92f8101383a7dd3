#include <string>

#include "platform/lua/Bind.h"
#include "render/pipeline/frame/PipelineQualityManager.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "Vesk.Rendering.SRP.PipelineQualityManager".
class Vesk_Rendering_SRP_PipelineQualityManagerWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Vesk_Rendering_SRP_PipelineQualityManagerWrap);

namespace {

using Vesk::Rendering::SRP::PipelineQualityManager;
using Vesk::Rendering::SRP::PostProcessingFlag;
using M = PipelineQualityManager;

M& Self(M* m) {
    if (!m) ZLua::LuaStack::ThrowNullReference();
    return *m;
}
// Flags cross as plain numbers; a sum of flags is a key of its own.
PostProcessingFlag Flag(int32_t flag) { return static_cast<PostProcessingFlag>(flag); }

void SetPostProcessingEnabled(M* m, int32_t flag, bool on) { Self(m).SetPostProcessingEnabled(Flag(flag), on); }
bool IsPostProcessingEnabled(M* m, int32_t flag) { return Self(m).IsPostProcessingEnabled(Flag(flag)); }
void RemovePostProcessingOverrideState(M* m, int32_t flag) { Self(m).RemovePostProcessingOverrideState(Flag(flag)); }
void SetUIPostProcessingEnabled(M* m, int32_t flag, bool on) { Self(m).SetUIPostProcessingEnabled(Flag(flag), on); }
bool IsUIPostProcessingEnabled(M* m, int32_t flag) { return Self(m).IsUIPostProcessingEnabled(Flag(flag)); }
void RemoveUIPostProcessingOverrideState(M* m, int32_t flag) { Self(m).RemoveUIPostProcessingOverrideState(Flag(flag)); }

// The shared manager lives for the process (a cleared one is kept too), so Lua borrows it.
M* Instance() { return &M::Instance(); }

} // namespace

void Vesk_Rendering_SRP_PipelineQualityManagerWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<M>(state, "Vesk.Rendering.SRP.PipelineQualityManager")
        .Method<&M::SetFeatureEnabled>("SetFeatureEnabled")
        .Method<&M::IsFeatureEnabled>("IsFeatureEnabled")
        .Method<&M::RemoveFeatureOverrideState>("RemoveFeatureOverrideState")
        .Method<&SetPostProcessingEnabled>("SetPostProcessingEnabled")
        .Method<&IsPostProcessingEnabled>("IsPostProcessingEnabled")
        .Method<&RemovePostProcessingOverrideState>("RemovePostProcessingOverrideState")
        .Method<&SetUIPostProcessingEnabled>("SetUIPostProcessingEnabled")
        .Method<&IsUIPostProcessingEnabled>("IsUIPostProcessingEnabled")
        .Method<&RemoveUIPostProcessingOverrideState>("RemoveUIPostProcessingOverrideState")
        .Method<&M::AddUIModelCount>("AddUIModelCount")
        .Method<&M::GetUIModelCount>("GetUIModelCount")
        .Method<&M::AddUIEffectCount>("AddUIEffectCount")
        .Method<&M::GetUIEffectCount>("GetUIEffectCount")
        .Method<&M::Clear>("Clear")
        .Constructors<Ctor<>>()
        .StaticProperty<&Instance>("Instance")
        .End();
}
