/*
 * Resolves layer names to numbers once per process and derives masks from them. The GameLayers
 * functions count their look-ups, while the EditorSupport tables ask the engine directly and stay
 * out of that count.
 */
#include "framework/core/GameLayers.h"

#include <atomic>

#include "platform/engine/physics/LayerMask.h"

namespace {

std::atomic<int> lookups{0};

int Lookup(const char* name) {
    lookups.fetch_add(1, std::memory_order_relaxed);
    return Zemble::LayerMask::NameToLayer(name);
}

} // namespace

// The function name is also the layer name: GAME_LAYER(Water) defines GameLayers::Water(), which
// looks up "Water". Renaming one changes the layer asked for. The static local makes concurrent
// first calls share a single look-up.
#define GAME_LAYER(Name)                         \
    int GameLayers::Name() {                     \
        static const int layer = Lookup(#Name);  \
        return layer;                            \
    }

GAME_LAYER(Walkable)
GAME_LAYER(Clickable)
GAME_LAYER(MainRole)
GAME_LAYER(Role)
GAME_LAYER(AreaAtmosphere)
GAME_LAYER(Water)
GAME_LAYER(BigBuilding)
GAME_LAYER(SmallBuilding)
GAME_LAYER(UI3D)
GAME_LAYER(UI3DEffect)
GAME_LAYER(UIEffect1)
GAME_LAYER(UIEffect2)
GAME_LAYER(UIEffect3)
GAME_LAYER(UI3DTerrain)
GAME_LAYER(UIScene)
GAME_LAYER(ImportantCulling2)
GAME_LAYER(ReceiveShadow)
GAME_LAYER(CastShadow)
GAME_LAYER(Invisible)

#undef GAME_LAYER

int GameLayers::LookupCount() { return lookups.load(std::memory_order_relaxed); }

namespace EditorSupport {

const LayerDefine& LayerDefine::Get() {
    static const LayerDefine define = [] {
        LayerDefine d;
        d.Walkable = Zemble::LayerMask::NameToLayer("Walkable");
        d.Water = Zemble::LayerMask::NameToLayer("Water");
        d.Default = Zemble::LayerMask::NameToLayer("Default");
        return d;
    }();
    return define;
}

const LayerMask& LayerMask::Get() {
    static const LayerMask mask = [] {
        // Fetching the numbers first fixes the order of the two tables. Layer 4 becomes mask 16,
        // and an unknown layer (-1) becomes 0.
        const LayerDefine& d = LayerDefine::Get();
        LayerMask m;
        m.Walkable = GameLayers::MaskOf(d.Walkable);
        m.Water = GameLayers::MaskOf(d.Water);
        m.Default = GameLayers::MaskOf(d.Default);
        return m;
    }();
    return mask;
}

} // namespace EditorSupport
