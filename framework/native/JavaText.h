#pragma once
// A text that crosses the bridge to Java: Java's null arrives as an absent text and is passed
// on as such.
#include <optional>
#include <string>

namespace Takrel {

using JavaText = std::optional<std::string>;

} // namespace Takrel
