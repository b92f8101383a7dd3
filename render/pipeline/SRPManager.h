#pragma once
// Least form of the scripts' manager of the render pipeline (temporary render textures handed
// to the scripts come with the render textures). It counts the game stops and forwards the
// terrain disposal to the render modules. Lives for the process.
namespace Vesk::Rendering::SRP {

class SRPManager {
public:
    static SRPManager& Instance();
    // The game stops or restarts: counted; nothing is held to release yet.
    void OnGameStop() { ++stopCount_; }
    int StopCount() const { return stopCount_; }
    // Every terrain of the terrain module, through the modules' table.
    void DisposeAllTerrains();

private:
    int stopCount_ = 0;
};

} // namespace Vesk::Rendering::SRP
