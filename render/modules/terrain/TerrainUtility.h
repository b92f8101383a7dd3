#pragma once
// Small helpers of the terrain module.
#include <string>
#include <string_view>

namespace Zemble {
class GameObject;
}

namespace Vesk::Rendering::SRP::Terrain {

class TerrainUtility {
public:
    // The names from the root down to the object joined by the separator; empty for none.
    static std::string GetHierarchyPath(const Zemble::GameObject* object, std::string_view separator);
};

} // namespace Vesk::Rendering::SRP::Terrain
