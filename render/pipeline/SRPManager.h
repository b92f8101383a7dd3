#pragma once
// The scripts' manager of the render pipeline: temporary render textures handed to the
// scripts and the render modules' asset loader. Lives for the process.
namespace Vesk::Rendering::SRP {

class SRPManager {
public:
    static SRPManager& Instance();
    // Releases what the scripts took when the game stops or restarts.
    void OnGameStop() { ++stopCount_; }
    int StopCount() const { return stopCount_; }

private:
    int stopCount_ = 0;
};

} // namespace Vesk::Rendering::SRP
