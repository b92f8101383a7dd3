#include "platform/ui/RawImage.h"
#include "platform/lua/Bind.h"
#include "scene/LoopScene.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "LoopScene".
class LoopSceneWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(LoopSceneWrap);

void LoopSceneWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<LoopScene, Zemble::ScriptBehaviour>(state, "LoopScene")
        .Method<&LoopScene::SwitchRt>("SwitchRt")
        .Field<&LoopScene::mSpeed>("mSpeed")
        .Field<&LoopScene::s1>("s1")
        .Field<&LoopScene::s2>("s2")
        .Field<&LoopScene::s3>("s3")
        .Field<&LoopScene::offset1>("offset1")
        .Field<&LoopScene::offset2>("offset2")
        .Field<&LoopScene::offset3>("offset3")
        .Field<&LoopScene::width>("width")
        .Field<&LoopScene::height>("height")
        .Field<&LoopScene::ground_size>("ground_size")
        .Field<&LoopScene::camera>("camera")
        .End();
}
