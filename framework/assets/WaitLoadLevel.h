#pragma once
// A load object that ends with a scene loaded from a bundle.
#include "framework/assets/WaitLoadAsset.h"

namespace Takrel {

class WaitLoadLevel : public WaitLoadAsset {
public:
    virtual float Progress() const = 0;
};

} // namespace Takrel
