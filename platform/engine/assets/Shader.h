#pragma once
// A shader known by name. The rendering stand-in attaches its passes and kernels to it;
// materials refer to one.
#include <string>
#include <string_view>

#include "platform/engine/core/Object.h"

namespace Zemble {

class Shader : public Object {
public:
    static constexpr const char* kAssetType = "Shader";
    std::string TypeName() const override { return kAssetType; }

    // A live shader of that name (loaded or created), or null.
    static Shader* Find(std::string_view name);
    // A new shader of that name.
    static Shader* Create(std::string name);
};

} // namespace Zemble
