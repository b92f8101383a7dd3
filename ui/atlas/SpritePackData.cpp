/*
 * Derives the region to reserve and the region to copy from a requested source rectangle, then
 * maps the reserved place back to the sprite's own rectangle.
 */
#include "ui/atlas/SpritePackData.h"

#include <cmath>
#include <limits>

namespace Vesk::Rendering::SRP::DynamicAtlas {

void SpritePackData::CalculateAlignedRects() {
    // Without a texture nothing clips: the place keeps the requested size.
    const float W = sourceTexture ? float(sourceTexture->width()) : std::numeric_limits<float>::max();
    const float H = sourceTexture ? float(sourceTexture->height()) : std::numeric_limits<float>::max();
    const float xMin = sourceRect.x, yMin = sourceRect.y;
    const float xMax = sourceRect.x + sourceRect.width, yMax = sourceRect.y + sourceRect.height;
    if (alignSize != 0) {
        const float a = float(alignSize);
        // With align 4, x from 5 to 10 widens to 4 to 12; in a texture 11 wide the place stays 8
        // wide and the copy is cut to 7.
        float x0 = std::floor(xMin / a) * a, y0 = std::floor(yMin / a) * a;
        float x1 = std::ceil(xMax / a) * a, y1 = std::ceil(yMax / a) * a;
        alignedRect = Zemble::Rect(x0, y0, x1 - x0, y1 - y0);
        copyRect = Zemble::Rect(x0, y0, std::min(x1, W) - x0, std::min(y1, H) - y0);
    } else {
        float x0 = std::floor(xMin), y0 = std::floor(yMin);
        float x1 = std::min(std::ceil(xMax), W), y1 = std::min(std::ceil(yMax), H);
        alignedRect = copyRect = Zemble::Rect(x0, y0, x1 - x0, y1 - y0);
    }
}

Zemble::Rect SpritePackData::NotifyRect() const {
    // Keeps the sprite's offset inside its aligned region: source x 5, aligned x 4 and place x 100
    // give 101.
    return Zemble::Rect(sourceRect.x - alignedRect.x + packedRect.x, sourceRect.y - alignedRect.y + packedRect.y, sourceRect.width,
                        sourceRect.height);
}

} // namespace Vesk::Rendering::SRP::DynamicAtlas
