/*
 * Keeps one process-wide table of layer names, indexed by layer number, which lookups and masks
 * read. Renaming a layer affects later lookups, while masks already made keep their bits.
 */
#include "platform/engine/physics/LayerMask.h"

#include <array>

#include "platform/engine/base/Debug.h"

namespace Zemble {

namespace {

constexpr bool BuiltIn(int layer) { return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5; }

std::array<std::string, LayerMask::kLayerCount>& names() {
    // Built on the first call, so it is ready even for code running during static initialisation.
    static std::array<std::string, LayerMask::kLayerCount> n = [] {
        std::array<std::string, LayerMask::kLayerCount> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names()[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (auto name : layerNames) {
        int layer = NameToLayer(name);
        // Unsigned, so that layer 31 can be shifted into the top bit. "Default" and "Water" give 1
        // | 16 = 17.
        if (layer >= 0) mask |= static_cast<int>(1u << layer);
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount || BuiltIn(layer)) {
        Debug::LogError("LayerMask::SetLayerName: layer " + std::to_string(layer) + " cannot be named");
        return;
    }
    names()[layer] = std::move(name);
}

void LayerMask::ResetNames() {
    for (int i = 0; i < kLayerCount; ++i)
        if (!BuiltIn(i)) names()[i].clear();
}

} // namespace Zemble
