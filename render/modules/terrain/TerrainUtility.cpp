/*
 * Builds an object's path by collecting names up the parent chain and joining them in reverse.
 */
#include "render/modules/terrain/TerrainUtility.h"

#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace Vesk::Rendering::SRP::Terrain {

std::string TerrainUtility::GetHierarchyPath(const Zemble::GameObject* object, std::string_view separator) {
    if (!object) return {};
    std::vector<const std::string*> names;
    for (const Zemble::Transform* t = object->transform(); t; t = t->parent()) names.push_back(&t->gameObject()->name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        // The iterator test keeps the separator after a root whose name is empty; the path's
        // length alone would drop it.
        if (!path.empty() || it != names.rbegin()) path += separator;
        path += **it;
    }
    return path;
}

} // namespace Vesk::Rendering::SRP::Terrain
