#pragma once
// Fills the keyword names the renderer wrapper's variants use: index 0 "ENABLE_MAIN_COLOR",
// 1 "ENABLE_TINT_COLOR", 2 "ENABLE_RIM". Run once when the game starts.
namespace Takrel {

class ShaderKeywordExtensions {
public:
    static constexpr int MainColor = 0;
    static constexpr int TintColor = 1;
    static constexpr int Rim = 2;
    static void Initialize();
};

} // namespace Takrel
