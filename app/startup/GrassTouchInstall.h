#pragma once
// Gives the moveable objects their grass-touch effect: the terrain's touch effect, registered
// with the terrain effects while it lives.
struct ActorServices;

namespace Takrel {

class GrassTouchInstall {
public:
    // Writes the effect's maker and remover into the actors' table.
    static void Fill(ActorServices& table);
};

} // namespace Takrel
