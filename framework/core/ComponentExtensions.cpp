/*
 * Serves callers that know the component type only at run time; each function checks for null and
 * then passes the component's game object to GameObjectExtensions.
 */
#include "framework/core/ComponentExtensions.h"

namespace Takrel {

Zemble::Component* ComponentExtensions::GetOrAddComponent(const Zemble::Component* component, const Zemble::ComponentType& type) {
    return component ? GameObjectExtensions::GetOrAddComponent(component->gameObject(), type) : nullptr;
}

bool ComponentExtensions::HasComponent(const Zemble::Component* component, const Zemble::ComponentType& type) {
    return component && GameObjectExtensions::HasComponent(component->gameObject(), type);
}

Zemble::Component* ComponentExtensions::GetComponentInParentHard(const Zemble::Component* component,
                                                                const Zemble::ComponentType& type) {
    // Here null is logged as an assert message before nullptr is returned, whereas the two
    // functions above answer null silently. Logging does not stop the caller, which must still
    // handle nullptr.
    if (!component) {
        Zemble::Debug::LogMessage(Zemble::LogType::Assert, "GetComponentInParentHard: the component is null");
        return nullptr;
    }
    return GameObjectExtensions::GetComponentInParentHard(component->gameObject(), type);
}

} // namespace Takrel
