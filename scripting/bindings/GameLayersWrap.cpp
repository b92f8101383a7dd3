/*
 * Publishes the game's layer numbers to Lua as a static table of named properties. Each name
 * except Default is answered by the GameLayers member of the same name; Default comes from a local
 * function.
 */
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "framework/core/GameLayers.h"

// Lua class "GameLayers".
class GameLayersWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(GameLayersWrap);

namespace {

// Default is fixed: no look-up.
int DefaultLayer() { return 0; }

} // namespace

void GameLayersWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using G = GameLayers;
    // Every entry has a getter and no setter, so scripts can read the layers but not reassign
    // them. GameLayers.Default in Lua calls DefaultLayer and gives 0 without touching the
    // GameLayers class. A layer added in C++ stays unknown to scripts until it gets a line here.
    StaticLibraryBuilder(state, "GameLayers")
        .StaticProperty<&DefaultLayer>("Default")
        .StaticProperty<&G::Walkable>("Walkable")
        .StaticProperty<&G::Clickable>("Clickable")
        .StaticProperty<&G::MainRole>("MainRole")
        .StaticProperty<&G::Role>("Role")
        .StaticProperty<&G::AreaAtmosphere>("AreaAtmosphere")
        .StaticProperty<&G::Water>("Water")
        .StaticProperty<&G::BigBuilding>("BigBuilding")
        .StaticProperty<&G::SmallBuilding>("SmallBuilding")
        .StaticProperty<&G::UI3D>("UI3D")
        .StaticProperty<&G::UI3DEffect>("UI3DEffect")
        .StaticProperty<&G::UIEffect1>("UIEffect1")
        .StaticProperty<&G::UIEffect2>("UIEffect2")
        .StaticProperty<&G::UIEffect3>("UIEffect3")
        .StaticProperty<&G::UI3DTerrain>("UI3DTerrain")
        .StaticProperty<&G::UIScene>("UIScene")
        .StaticProperty<&G::ImportantCulling2>("ImportantCulling2")
        .StaticProperty<&G::ReceiveShadow>("ReceiveShadow")
        .StaticProperty<&G::CastShadow>("CastShadow")
        .StaticProperty<&G::Invisible>("Invisible")
        .End();
}
