#include "devtools/FPSSampler.h"

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Time.h"

ZEMBLE_REGISTER_COMPONENT(FPSSampler)

void FPSSampler::Update() {
    const double now = Zemble::Time::realtimeSinceStartupAsDouble();
    if (windowStart_ < 0) windowStart_ = now;
    ++frames_;
    if (now - windowStart_ >= 1.0) {
        fps_ = static_cast<float>(frames_ / (now - windowStart_));
        frames_ = 0;
        windowStart_ = now;
    }
}
