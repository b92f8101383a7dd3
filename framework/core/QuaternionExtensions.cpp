#include "framework/core/QuaternionExtensions.h"

#include <string>

#include "framework/core/NumberText.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

Zemble::Quaternion QuaternionExtensions::Parse(std::string_view text) {
    auto fail = [&]() { return Zemble::FormatException("The string " + std::string(text) + " can not convert to Quaternion."); };
    if (text.size() < 2) throw fail();
    auto parts = NumberText::Split(text.substr(1, text.size() - 2), ',');
    if (parts.size() < 4) throw fail();
    float v[4];
    for (int i = 0; i < 4; ++i)
        if (!NumberText::TryParseFloat(parts[static_cast<std::size_t>(i)], v[i])) throw fail();
    return Zemble::Quaternion(v[0], v[1], v[2], v[3]);
}

} // namespace Takrel
