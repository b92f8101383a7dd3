#pragma once
// Gives the moveable objects their grass-touch effect: the terrain's touch effect, registered
// with the terrain effects while it lives.
namespace Takrel {

class GrassTouchInstall {
public:
    static void Run();
};

} // namespace Takrel
