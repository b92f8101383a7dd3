#pragma once
// What identifies a sprite in an atlas: the caller's path and the source rectangle.
#include <functional>
#include <string>

#include "platform/engine/math/Rect.h"

namespace Vesk::Rendering::SRP::DynamicAtlas {

struct AtlasEntryKey {
    std::string path;
    Zemble::Rect rect;

    bool operator==(const AtlasEntryKey& other) const { return path == other.path && rect == other.rect; }
};

struct AtlasEntryKeyHash {
    size_t operator()(const AtlasEntryKey& key) const {
        auto f = [](float v) { return std::hash<float>{}(v); };
        size_t rectHash = f(key.rect.x) ^ (f(key.rect.y) << 2) ^ (f(key.rect.width) >> 2) ^ (f(key.rect.height) >> 1);
        return std::hash<std::string>{}(key.path) ^ rectHash;
    }
};

} // namespace Vesk::Rendering::SRP::DynamicAtlas
