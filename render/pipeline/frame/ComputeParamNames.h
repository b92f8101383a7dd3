#pragma once
// Texture parameters of the copy compute shaders.
namespace Vesk::Rendering::SRP {

struct ComputeParamNames {
    static constexpr const char* DestTex = "_DestTex";
    static constexpr const char* SourceTex = "_SourceTex";
};

} // namespace Vesk::Rendering::SRP
