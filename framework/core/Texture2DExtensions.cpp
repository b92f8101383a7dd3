/*
 * Answers from the format number alone, by a list of codes plus one inclusive range; the texture
 * overload only converts its format to that number.
 */
#include "framework/core/Texture2DExtensions.h"

namespace Takrel {

bool Texture2DExtensions::HasAlpha(int formatCode) {
    switch (formatCode) {
    case 1: case 2: case 4: case 5: case 12: case 13: case 14: case 17: case 20: case 24: case 25: case 29: case 31:
    case 33:
        return true;
    default:
        return formatCode >= 46 && formatCode <= 53;
    }
}

bool Texture2DExtensions::HasAlpha(const Zemble::Texture2D* texture) {
    return texture && HasAlpha(static_cast<int>(texture->format()));
}

} // namespace Takrel
