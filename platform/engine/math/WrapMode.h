#pragma once
// How curves and animations behave outside their key range; the numbers are the engine's.

namespace Zemble {

enum class WrapMode : int {
    Default = 0,
    Once = 1,
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

} // namespace Zemble
