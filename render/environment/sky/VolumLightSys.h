#pragma once
// The scene's sun, shared by the clock, the fog profiles, the light manager and the sun
// feature. Set when a volume-light start-up component is created; never cleared.
#include "platform/engine/core/Ref.h"

namespace Vesk::Rendering::Environment {

class QzSunObject;

class VolumLightSys {
public:
    static VolumLightSys& Instance() {
        static VolumLightSys instance;
        return instance;
    }
    Zemble::Ref<QzSunObject> sunObject;
};

} // namespace Vesk::Rendering::Environment
