#pragma once
#include <string_view>

#include "platform/engine/math/Quaternion.h"

namespace Takrel {

class QuaternionExtensions {
public:
    // The first and the last character are dropped (the parentheses of "(x, y, z, w)") and
    // the rest split at ","; the first four parts are x, y, z, w and further parts are
    // ignored. Fewer than four parts, or a part that is not a number, raise FormatException.
    static Zemble::Quaternion Parse(std::string_view text);
};

} // namespace Takrel
