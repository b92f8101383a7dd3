/*
 * Exposes the renderer wrapper to Lua: its materials, keywords, render queue, property block,
 * effects and custom bounds. Most members bind directly to C++; the custom bounds are read through
 * a bridge that tells an empty list from a filled one.
 */
#include <optional>
#include <vector>

#include "render/materials/RenderEffect.h"
#include "render/materials/TakrelRenderer.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "TakrelRenderer".
class Takrel_TakrelRendererWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_TakrelRendererWrap);

namespace {

using Takrel::TakrelRenderer;

// No boxes set reads nil, as an unset array does.
std::optional<std::vector<Zemble::Bounds>> CustomBounds(TakrelRenderer* self) {
    if (self->CustomBounds().empty()) return std::nullopt;
    // The vector is copied into the result, so changing what was returned leaves the renderer's
    // own boxes alone.
    return self->CustomBounds();
}

} // namespace

void Takrel_TakrelRendererWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using R = TakrelRenderer;
    // CustomBounds has a getter alone; scripts change the boxes with SetCustomBounds and
    // ClearCustomBounds. Materials, RenderQueue and IsStatic also have setters and can be
    // assigned.
    ClassBuilder<R, Zemble::ScriptBehaviour, NilAsFalse>(state, "Takrel.TakrelRenderer")
        .Method<&R::FindAllEffect>("FindAllEffect")
        .Method<&R::SetDefaultMaterial>("SetDefaultMaterial")
        .Method<&R::AddDefaultMaterial>("AddDefaultMaterial")
        .Method<&R::ClearPropertyBlock>("ClearPropertyBlock")
        .Method<&R::SetKeyword>("SetKeyword")
        .Method<&R::UnsetKeyword>("UnsetKeyword")
        .Method<&R::SetCustomBounds>("SetCustomBounds")
        .Method<&R::ClearCustomBounds>("ClearCustomBounds")
        .Property<&R::Materials, &R::SetMaterials>("Materials")
        .Property<&CustomBounds>("CustomBounds")
        .Property<&R::RenderQueue, &R::SetRenderQueue>("RenderQueue")
        .Property<&R::ZembleRenderer>("ZembleRenderer")
        .Property<&R::IsStatic, &R::SetIsStatic>("IsStatic")
        .Property<&R::PropertyBlock>("PropertyBlock")
        .End();
}
