#pragma once
// One pass of a shader: its name, tags (the light-mode tag picks it for a draw), LOD and
// render state.
#include <map>
#include <string>

#include "platform/engine/assets/RenderState.h"
#include "platform/engine/assets/ShaderTagId.h"

namespace Zemble {

struct ShaderPass {
    std::string name;
    std::map<ShaderTagId, ShaderTagId> tags;
    int lod = 0;
    RenderState state;

    // The value of a tag, none when absent.
    ShaderTagId FindTag(ShaderTagId tag) const {
        auto it = tags.find(tag);
        return it == tags.end() ? ShaderTagId::none : it->second;
    }
    ShaderTagId lightMode() const { return FindTag(ShaderTagId("LightMode")); }
};

} // namespace Zemble
