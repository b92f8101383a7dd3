#pragma once
// A diagnostic snapshot of the dynamic atlases: per atlas its texture and one record per placed
// rectangle (removed ones marked) and per free area of its rectangle packer. Nothing in the
// running system calls it; tools and tests do.
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Rect.h"

namespace Zemble {
class Texture2D;
}

namespace Vesk::Rendering::SRP::DynamicAtlas {

class DynamicAtlas;

enum class SpritePackDebugDataState { Unkonw = 0, Packed = 1, Removed = 2, Free = 3 };

struct SpritePackDebugData {
    int id = 0;  // 0 for a free area
    std::string path;
    Zemble::Rect rect;
    std::vector<std::string> receiverPaths;
    Zemble::Rect packedRect;
    SpritePackDebugDataState state = SpritePackDebugDataState::Unkonw;
};

struct DynamicAtlasDebugData {
    Zemble::Ref<Zemble::Texture2D> texture;
    std::vector<SpritePackDebugData> sprites;
};

class DynamicAtlasDebug {
public:
    static DynamicAtlasDebugData Snapshot(const DynamicAtlas& atlas);
};

} // namespace Vesk::Rendering::SRP::DynamicAtlas
