#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Renderer.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/UIEffect.h"

// Lua class "UIEffect".
class UIEffectWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(UIEffectWrap);

void UIEffectWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using E = UIEffect;
    // SetOverrideOrder: the fifth value only holds the out parameter's place; the count of
    // order raises comes back as the result.
    ClassBuilder<E, Zemble::UI::MaskableGraphic>(state, "UIEffect")
        .Method<&E::GetTarget>("GetTarget")
        .Method<&E::SetOverrideOrder>("SetOverrideOrder")
        .Method<&E::SetClipRect>("SetClipRect")
        .Method<&E::SetIsSupportMask>("SetIsSupportMask")
        .Method<&E::GraphicUpdateComplete>("GraphicUpdateComplete")
        .Field<&E::IsIgnoreTimeScale>("IsIgnoreTimeScale")
        .Field<&E::isOffZTest>("isOffZTest")
        .Field<&E::orderOffset>("orderOffset")
        .Field<&E::isCloseBloom>("isCloseBloom")
        .Field<&E::isIgnoreCulling>("isIgnoreCulling")
        .Field<&E::useScreenSpaceClip>("useScreenSpaceClip")
        .End();
}
