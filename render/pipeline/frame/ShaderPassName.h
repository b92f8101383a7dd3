#pragma once
// Pass names of the pipeline's lit shaders by quality.
namespace Vesk::Rendering::SRP {

struct ShaderPassName {
    static constexpr const char* Forward = "Forward";
    static constexpr const char* ForwardMid = "Forward_Mid";
    static constexpr const char* ForwardLow = "Forward_Low";
};

} // namespace Vesk::Rendering::SRP
