#pragma once
// The engine layers the game relies on, by name: each is looked up once, on first use, and
// kept for the rest of the process (also -1, the answer for a name the project lacks), so the
// code never hard-codes layer numbers.
namespace Takrel {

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

    // The one-bit mask of a layer number; a missing layer (-1) gives bit 31.
    static int Mask(int layer) { return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u)); }
};

} // namespace Takrel
