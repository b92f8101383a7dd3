#pragma once
// One target switched by quality level: a component that can be enabled, or a game object,
// and whether it is on at each level (a level past the list counts as off).
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/core/Ref.h"

namespace Takrel {

struct ControlItem {
    Zemble::Ref<Zemble::Object> Target;
    std::vector<bool> EnabledLevels;

    bool IsOnAt(int level) const {
        return level >= 0 && static_cast<size_t>(level) < EnabledLevels.size() && EnabledLevels[static_cast<size_t>(level)];
    }
};

} // namespace Takrel
