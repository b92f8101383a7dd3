#pragma once
// Device capabilities the pipeline asks every frame, each asked of the engine once and kept.
namespace Vesk::Rendering::SRP {

class SystemInfos {
public:
    static bool SupportsInstancing();
    static bool SupportsComputeShaders();
    static bool UsesLoadStoreActions();
    static bool SupportsAsyncCompute();
    static bool SupportsAsyncGPUReadback();
    // Dynamic resolution is never used in this system.
    static bool SupportsDynamicResolution() { return false; }
    // Forgets the cached answers (tests that change the device).
    static void Reset();
};

} // namespace Vesk::Rendering::SRP
