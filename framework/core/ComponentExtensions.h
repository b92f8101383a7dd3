/*
 * Lets code that holds a component call the GameObjectExtensions helpers without fetching the
 * object first. The templates serve types known at compile time, and the overloads with a
 * ComponentType do the same for types known at run time. A null component is tested for before its
 * object is read.
 */
#pragma once
// The game-object helpers, reached from a component: each applies to the component's object.
#include "framework/core/GameObjectExtensions.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"

namespace Takrel {

class ComponentExtensions {
public:
    template <class T>
    static T* GetOrAddComponent(const Zemble::Component* component) {
        return component ? GameObjectExtensions::GetOrAddComponent<T>(component->gameObject()) : nullptr;
    }
    static Zemble::Component* GetOrAddComponent(const Zemble::Component* component, const Zemble::ComponentType& type);

    // Like GetOrAddComponent; a component it adds is marked not to be saved with the scene.
    template <class T>
    static T* GetOrAddComponentDontSave(const Zemble::Component* component) {
        // The object is checked as well, since this method works on it directly and does not go
        // through GameObjectExtensions.
        if (!component || !component->gameObject()) return nullptr;
        // Returns before the flag is set, so a component that was already there keeps its own hide
        // flags and is saved as before.
        if (T* existing = component->gameObject()->GetComponent<T>()) return existing;
        T* added = component->gameObject()->AddComponent<T>();
        if (added) added->SetHideFlags(Zemble::HideFlags::DontSave);
        return added;
    }

    template <class T>
    static bool HasComponent(const Zemble::Component* component) {
        return component && GameObjectExtensions::HasComponent<T>(component->gameObject());
    }
    static bool HasComponent(const Zemble::Component* component, const Zemble::ComponentType& type);

    template <class T>
    static T* GetComponentInParentHard(const Zemble::Component* component) {
        // Null is reported in the log here, while the other templates return nullptr or false
        // without a message.
        if (!component) {
            Zemble::Debug::LogMessage(Zemble::LogType::Assert, "GetComponentInParentHard: the component is null");
            return nullptr;
        }
        return GameObjectExtensions::GetComponentInParentHard<T>(component->gameObject());
    }
    static Zemble::Component* GetComponentInParentHard(const Zemble::Component* component, const Zemble::ComponentType& type);
};

} // namespace Takrel
