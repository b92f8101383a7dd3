#pragma once
// Texture helpers.
namespace Takrel {

class Texture2DExtensions {
public:
    // Whether the engine's texture-format number is one of the formats that carry alpha.
    static bool HasAlpha(int formatCode);
};

} // namespace Takrel
