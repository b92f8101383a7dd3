#pragma once
// The CPU kernels behind the environment's compute shaders: the atmosphere's density
// look-up and the clouds' base noise. Each writes every texel of the texture it is dispatched
// over; threads past the texture's edge do nothing.
namespace Vesk::Rendering::Environment {

class SkyKernels {
public:
    static constexpr const char* kAtmosphereShader = "QzAtmoSpheric";
    static constexpr const char* kCloudNoiseShader = "QzCloudNoise";
    static void Register();
    // Registers on first use (the components call it before their first dispatch).
    static void EnsureRegistered() {
        static const bool registered = (Register(), true);
        (void)registered;
    }
};

} // namespace Vesk::Rendering::Environment
