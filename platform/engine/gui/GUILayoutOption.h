#pragma once
// Sizing options of automatic layout (GUILayout::Width(200), GUILayout::ExpandWidth(false) ...).
#include <vector>

namespace Zemble {

struct GUILayoutOption {
    enum class Type { FixedWidth, FixedHeight, MinWidth, MaxWidth, MinHeight, MaxHeight, StretchWidth, StretchHeight };
    Type type;
    float value;
};

using GUILayoutOptions = std::vector<GUILayoutOption>;

} // namespace Zemble
