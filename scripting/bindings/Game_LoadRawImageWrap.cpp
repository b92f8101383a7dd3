#include "platform/lua/Bind.h"
#include "scene/LoadRawImage.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "Game.LoadRawImage".
class Game_LoadRawImageWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Game_LoadRawImageWrap);

void Game_LoadRawImageWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using R = Game::LoadRawImage;
    ClassBuilder<R, Zemble::ScriptBehaviour>(state, "Game.LoadRawImage")
        .Method<&R::SetTexture>("SetTexture")
        .Field<&R::BundleName>("BundleName")
        .Field<&R::AssetName>("AssetName")
        .Field<&R::AutoFitNativeSize>("AutoFitNativeSize")
        .Field<&R::AutoUpdateAspectRatio>("AutoUpdateAspectRatio")
        .End();
}
