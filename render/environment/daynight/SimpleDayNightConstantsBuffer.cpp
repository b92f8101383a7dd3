/*
 * Defines the shader property accessors, each stamped out from one macro that pairs a method name
 * with a shader property name.
 */
#include "render/environment/daynight/SimpleDayNightConstantsBuffer.h"

#include "platform/engine/assets/Shader.h"

namespace Vesk::Rendering::SimpleDayNight {

// The function-local static delays the look-up to the first call, so nothing asks the shader
// system during static initialisation; later calls return the stored id.
#define DAYNIGHT_PROPERTY(Name, Text)                                    \
    int SimpleDayNightConstantsBuffer::Name() {                          \
        static const int id = Zemble::Shader::PropertyToID(Text);        \
        return id;                                                       \
    }

DAYNIGHT_PROPERTY(SecondaryLightmap, "_SecondaryLightmap")
DAYNIGHT_PROPERTY(LightMapWeight, "_DayNightLightMapWeight")
DAYNIGHT_PROPERTY(SunColor, "_DayNightColor")
DAYNIGHT_PROPERTY(SunColorStrength, "_DayNightColorStrength")
DAYNIGHT_PROPERTY(EnableDayNight, "_EnableDayNight")
DAYNIGHT_PROPERTY(SrcBlend, "_SrcBlend")
DAYNIGHT_PROPERTY(DstBlend, "_DstBlend")
DAYNIGHT_PROPERTY(MainColor, "_MainColor")
DAYNIGHT_PROPERTY(GrassColor1, "_Color1")
DAYNIGHT_PROPERTY(GrassColor2, "_Color2")

#undef DAYNIGHT_PROPERTY

} // namespace Vesk::Rendering::SimpleDayNight
