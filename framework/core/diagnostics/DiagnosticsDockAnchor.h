#pragma once
// The screen corner a docker's text is pinned to.
#include <cstdint>

namespace Takrel {

enum class DiagnosticsDockAnchor : std::int32_t { None = 0, TopLeft = 1, TopRight = 2, BottomLeft = 3, BottomRight = 4 };

// "None", "Top Left", "Top Right", "Bottom Left", "Bottom Right" (as configuration editors show them).
const char* DiagnosticsDockAnchorLabel(DiagnosticsDockAnchor anchor);

} // namespace Takrel
