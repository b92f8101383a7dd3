#pragma once
// Least form of the scripts' manager of the render pipeline (temporary render textures handed
// to the scripts, the render modules' asset loader). It holds neither yet and only counts the
// game stops. Lives for the process.
namespace Vesk::Rendering::SRP {

class SRPManager {
public:
    static SRPManager& Instance();
    // The game stops or restarts: counted; nothing is held to release yet.
    void OnGameStop() { ++stopCount_; }
    int StopCount() const { return stopCount_; }

private:
    int stopCount_ = 0;
};

} // namespace Vesk::Rendering::SRP
