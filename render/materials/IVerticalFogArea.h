#pragma once
// What the vertical fog reads of a fog area that registers with it: the fog inside the area
// and how long the fog takes to blend into it.
#include "platform/engine/math/Color.h"

namespace Takrel {

class IVerticalFogArea {
public:
    virtual ~IVerticalFogArea() = default;
    virtual Zemble::Color vfogColor() const = 0;
    virtual float vfogDensity() const = 0;
    // The band's upper height (the fog's top) and lower height (its bottom).
    virtual float vfogStartHeight() const = 0;
    virtual float vfogEndHeight() const = 0;
    // Seconds.
    virtual float transmitTime() const = 0;
};

} // namespace Takrel
