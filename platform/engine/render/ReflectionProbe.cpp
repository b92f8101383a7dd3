/*
 * Keeps the shared list of enabled probes, adding on enable and removing on disable or
 * destruction, and derives a probe's world box on request.
 */
#include "platform/engine/render/ReflectionProbe.h"

#include <algorithm>

#include "platform/engine/core/Transform.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::ReflectionProbe, ZEMBLE_FIELD(texture), ZEMBLE_FIELD(textureHDRDecodeValues), ZEMBLE_FIELD(size),
                          ZEMBLE_FIELD(center), ZEMBLE_FIELD(importance), ZEMBLE_FIELD(intensity), ZEMBLE_FIELD(blendDistance),
                          ZEMBLE_FIELD(boxProjection))

namespace Zemble {

Bounds ReflectionProbe::bounds() const {
    // A negative size still gives a positive extent: (-10, 4, 10) becomes (10, 4, 10).
    Vector3 s(std::abs(size.x), std::abs(size.y), std::abs(size.z));
    return Bounds(transform()->position() + center, s);
}

void ReflectionProbe::EngineEnabled() {
    // The search keeps a repeated enable from listing the probe twice.
    if (std::find(live_.begin(), live_.end(), this) == live_.end()) live_.push_back(this);
}
void ReflectionProbe::EngineDisabled(bool) { std::erase(live_, this); }
// The list holds raw pointers, so none may outlive its probe; erasing one already removed does
// nothing.
void ReflectionProbe::EngineDestroyed() { std::erase(live_, this); }

} // namespace Zemble
