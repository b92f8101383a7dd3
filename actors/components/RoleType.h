#pragma once
// A character's body type: picks the spring-bone root names and the thigh collider size.
#include <cstdint>

namespace Takrel {

enum class RoleType : int32_t { Man = 0, Woman = 1 };

} // namespace Takrel
