#pragma once
// Least form of the registry of HUD followers: it tracks no followers yet and counts its
// per-frame refreshes and disposals, which the render pipeline drives before any camera.

class HUDUIFollow {
public:
    static HUDUIFollow& Instance() {
        static HUDUIFollow* instance = new HUDUIFollow();  // lives for the process
        return *instance;
    }
    void UpdateBeforeRender() { ++updateCount_; }
    void Dispose() { ++disposeCount_; }
    int updateCount() const { return updateCount_; }
    int disposeCount() const { return disposeCount_; }
    void ResetCounts() { updateCount_ = disposeCount_ = 0; }

private:
    int updateCount_ = 0;
    int disposeCount_ = 0;
};

