#pragma once
// Base of the engine's textures: a size and a name.
#include "platform/engine/Object.h"

namespace Zemble {

class Texture : public Object {
public:
    static constexpr const char* kAssetType = "Texture";
    std::string TypeName() const override { return kAssetType; }
    int width() const { return width_; }
    int height() const { return height_; }

protected:
    int width_ = 0;
    int height_ = 0;
};

} // namespace Zemble
