#pragma once
// Texture helpers.
#include "platform/engine/assets/Texture2D.h"

namespace Takrel {

class Texture2DExtensions {
public:
    // Whether the engine's texture-format number is one of the formats that carry alpha.
    static bool HasAlpha(int formatCode);
    // Whether the texture's format carries alpha; false for a null texture.
    static bool HasAlpha(const Zemble::Texture2D* texture);
};

} // namespace Takrel
