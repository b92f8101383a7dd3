#pragma once
// The states a light-skill jump reports to its owner.
#include <cstdint>

namespace Takrel {

enum class QingGongState : int32_t { None = 0, Up = 1, Down = 2, ReadyToGround = 3, OnGround = 4, Stop = 5 };

} // namespace Takrel
