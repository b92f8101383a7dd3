#pragma once
// The engine layers the game relies on, by name. The numbers are a setting of the project, so
// each one is looked up by name on first use and kept for the process, -1 (unknown) included.
#include <cstdint>

class GameLayers {
public:
    static int Default() { return 0; }
    static int Walkable();
    static int Clickable();
    static int MainRole();
    static int Role();
    static int AreaAtmosphere();
    static int Water();
    static int BigBuilding();
    static int SmallBuilding();
    static int UI3D();
    static int UI3DEffect();
    static int UIEffect1();
    static int UIEffect2();
    static int UIEffect3();
    static int UI3DTerrain();
    static int UIScene();
    static int ImportantCulling2();
    static int ReceiveShadow();
    static int CastShadow();
    static int Invisible();

    // How many name look-ups the table has made so far (each name at most once).
    static int LookupCount();

    // The single-bit mask of a layer. -1 (unknown) gives no bits, so a cast against a layer the
    // project lacks hits nothing; other numbers count modulo 32, as the scripts' layers do.
    static std::uint32_t MaskOf(int layer) { return layer == -1 ? 0u : 1u << (static_cast<unsigned>(layer) & 31u); }
};

// The older, smaller pair of layer tables the editor tools still read.
namespace EditorSupport {

struct LayerDefine {
    int Walkable = 0;
    int Water = 0;
    int Default = 0;
    // Filled once, on first use.
    static const LayerDefine& Get();
};

struct LayerMask {
    std::uint32_t Walkable = 0;
    std::uint32_t Water = 0;
    std::uint32_t Default = 0;
    // Filled once, after LayerDefine.
    static const LayerMask& Get();
};

} // namespace EditorSupport
