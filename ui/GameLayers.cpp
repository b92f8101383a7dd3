/*
 * Turns layer names into engine layer numbers, with one getter and one cache for each name. The
 * getters are generated by a macro, so a new layer needs a line here and a declaration in the
 * class.
 */
#include "ui/GameLayers.h"

#include "platform/engine/physics/LayerMask.h"

namespace Takrel {

namespace {
// A layer number that is looked up on first use and then kept.
struct CachedLayer {
    const char* name;
    // A separate flag is needed because -1 is also a valid answer: testing layer for -1 would
    // repeat the lookup at every call for a missing name.
    bool looked = false;
    int layer = -1;
    int Get() {
        if (!looked) {
            layer = Zemble::LayerMask::NameToLayer(name);
            looked = true;
        }
        return layer;
    }
};
} // namespace

#define TAKREL_GAME_LAYER(Property, Name)        \
    int GameLayers::Property() {                 \
        static CachedLayer cached{Name};         \
        return cached.Get();                     \
    }

TAKREL_GAME_LAYER(Walkable, "Walkable")
TAKREL_GAME_LAYER(Clickable, "Clickable")
TAKREL_GAME_LAYER(MainRole, "MainRole")
TAKREL_GAME_LAYER(Role, "Role")
TAKREL_GAME_LAYER(AreaAtmosphere, "AreaAtmosphere")
TAKREL_GAME_LAYER(Water, "Water")
TAKREL_GAME_LAYER(BigBuilding, "BigBuilding")
TAKREL_GAME_LAYER(SmallBuilding, "SmallBuilding")
TAKREL_GAME_LAYER(UI3D, "UI3D")
TAKREL_GAME_LAYER(UI3DEffect, "UI3DEffect")
TAKREL_GAME_LAYER(UIEffect1, "UIEffect1")
TAKREL_GAME_LAYER(UIEffect2, "UIEffect2")
TAKREL_GAME_LAYER(UIEffect3, "UIEffect3")
TAKREL_GAME_LAYER(UI3DTerrain, "UI3DTerrain")
TAKREL_GAME_LAYER(UIScene, "UIScene")
TAKREL_GAME_LAYER(ImportantCulling2, "ImportantCulling2")
TAKREL_GAME_LAYER(ReceiveShadow, "ReceiveShadow")
TAKREL_GAME_LAYER(CastShadow, "CastShadow")
TAKREL_GAME_LAYER(Invisible, "Invisible")

#undef TAKREL_GAME_LAYER

} // namespace Takrel
