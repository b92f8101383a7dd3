#include "actors/components/GameObjectAttach.h"
#include "platform/engine/core/GameObject.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "scripting/registry/HostDelegates.h"

// Lua class "Game.GameObjectAttach".
class Game_GameObjectAttachWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Game_GameObjectAttachWrap);

namespace {

using Game::GameObjectAttach;
using Delegate = Game::GameObjectAttach_LoadCompleteDelegate;

GameObjectAttach& Self(GameObjectAttach* self) {
    if (!self) ZLua::LuaStack::ThrowNullReference();
    return *self;
}

// Scripts hand a Lua function or a delegate made by GameObjectAttach.LoadCompleteDelegate; the
// host keeps its own callback type, which calls the delegate.
void SetLoadCompleteCall(GameObjectAttach* self, Delegate d) {
    GameObjectAttach& attach = Self(self);
    if (d) attach.SetLoadCompleteCall([d](Zemble::GameObject* go) { d(go); });
    else attach.SetLoadCompleteCall(nullptr);
}
void SceneOptimizeAnyLevel(GameObjectAttach* self, bool disable) { Self(self).SetIsSceneOptimize(disable, -1); }

} // namespace

void Game_GameObjectAttachWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using A = GameObjectAttach;
    ClassBuilder<A, Zemble::ScriptBehaviour>(state, "Game.GameObjectAttach")
        .Method<&SetLoadCompleteCall>("SetLoadCompleteCall")
        .Method<&A::OnLoadComplete>("OnLoadComplete")
        .Method<&A::SetIsDisableEffect>("SetIsDisableEffect")
        .Overload<"SetIsSceneOptimize", Fn<&SceneOptimizeAnyLevel>, Fn<&A::SetIsSceneOptimize>>()
        .Method<&A::IsSceneOptimize>("IsSceneOptimize")
        .Method<&A::SetEffectQualityOverrideFlag>("SetEffectQualityOverrideFlag")
        .Field<&A::IsSyncLayer>("IsSyncLayer")
        .Property<&A::BundleName, &A::SetBundleName>("BundleName")
        .Property<&A::AssetName, &A::SetAssetName>("AssetName")
        .Property<&A::Asset, &A::SetAsset>("Asset")
        .End();
}
