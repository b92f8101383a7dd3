#pragma once
// The component helpers in the global namespace, as the actor, terrain, pipeline and tool code
// call them; they forward to the framework's namesakes (one implementation).
#include "framework/core/ComponentExtensions.h"

class ComponentExtensions {
public:
    // The component of type T on the component's object, added when there is none.
    template <class T>
    static T* GetOrAddComponent(const Zemble::Component* component) {
        return Takrel::ComponentExtensions::GetOrAddComponent<T>(component);
    }
};
