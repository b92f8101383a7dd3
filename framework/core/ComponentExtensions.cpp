#include "framework/core/ComponentExtensions.h"

namespace Takrel {

Zemble::Component* ComponentExtensions::GetOrAddComponent(const Zemble::Component* component, const Zemble::ComponentType& type) {
    return component ? GameObjectExtensions::GetOrAddComponent(component->gameObject(), type) : nullptr;
}

bool ComponentExtensions::HasComponent(const Zemble::Component* component, const Zemble::ComponentType& type) {
    return component && GameObjectExtensions::HasComponent(component->gameObject(), type);
}

} // namespace Takrel
