/*
 * Clones pooled templates: a null template is logged and yields null, and a successful clone is
 * registered with ReferenceDict, which retains its template.
 */
#include "framework/assets/PrefabPool.h"

#include "framework/assets/ReferenceDict.h"

namespace Takrel {

Zemble::GameObject* PrefabPool::Instantiate(Zemble::GameObject* prefab) {
    if (!prefab) {
        logger().LogError("Try to Instantiate a null Prefab.");
        return nullptr;
    }
    auto* clone = Zemble::Object::Instantiate(prefab);
    if (clone) ReferenceDict::AddPrefabReference(clone, prefab);
    return clone;
}

} // namespace Takrel
