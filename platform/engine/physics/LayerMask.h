#pragma once
// LayerMask: the 32 object layers by name. Layers 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water" and 5 "UI" are built in; the program names the others.
#include <initializer_list>
#include <string>
#include <string_view>

namespace Zemble {

struct LayerMask {
    static constexpr int kLayerCount = 32;
    int value = 0;

    // -1 for a name no layer has (and for the empty name).
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The bits of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Names a layer the program defines (8..31, or 3, 6, 7); built-in layers keep their
    // names and an out-of-range layer is refused with an error.
    static void SetLayerName(int layer, std::string name);
    // Back to the built-in names only.
    static void ResetNames();
};

} // namespace Zemble
