/*
 * Holds one process-wide pair of scale factors, which Resize replaces together and Reset returns
 * to full size.
 */
#include "platform/engine/render/ScalableBuffers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/base/Debug.h"

namespace Zemble {

void ScalableBuffers::Resize(float widthScale, float heightScale) {
    // Tested before the clamp, since std::clamp lets a NaN through; one bad argument leaves both
    // old factors in place.
    if (!std::isfinite(widthScale) || !std::isfinite(heightScale)) {
        Debug::LogError("ScalableBuffers.Resize: scale factors must be finite numbers");
        return;
    }
    float w = std::clamp(widthScale, kMinimum, 1.0f);
    float h = std::clamp(heightScale, kMinimum, 1.0f);
    width_ = w;
    height_ = h;
    ++resizes_;
}

void ScalableBuffers::Reset() {
    width_ = height_ = 1.0f;
    resizes_ = 0;
}

} // namespace Zemble
