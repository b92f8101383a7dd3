#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/ui/RawImage.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/UIBrush.h"

// Lua class "UIBrush".
class UIBrushWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(UIBrushWrap);

namespace {

void Draw(UIBrush* brush, Zemble::Vector2 position) {
    if (!brush) ZLua::LuaStack::ThrowNullReference();
    brush->Draw(position.x, position.y);
}

} // namespace

void UIBrushWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<UIBrush, Zemble::ScriptBehaviour>(state, "UIBrush")
        .Method<&UIBrush::Begin>("Begin")
        .Method<&Draw>("Draw")
        .Method<&UIBrush::End>("End")
        .Method<&UIBrush::Init>("Init")
        .Method<&UIBrush::Clear>("Clear")
        .End();
}
