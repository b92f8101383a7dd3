#pragma once
// Small operations on game objects. Main thread only.
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/GameObject.h"

namespace Takrel {

class GameObjectExtensions {
public:
    // The object's component of type T, adding one when there is none.
    template <class T>
    static T* GetOrAddComponent(Zemble::GameObject* gameObject) {
        if (!gameObject) return nullptr;
        if (T* existing = gameObject->GetComponent<T>()) return existing;
        return gameObject->AddComponent<T>();
    }
    static Zemble::Component* GetOrAddComponent(Zemble::GameObject* gameObject, const Zemble::ComponentType& type);

    template <class T>
    static bool HasComponent(const Zemble::GameObject* gameObject) {
        return gameObject && gameObject->GetComponent<T>() != nullptr;
    }
    static bool HasComponent(const Zemble::GameObject* gameObject, const Zemble::ComponentType& type);

    // The first T on the object itself or on one of its parents, inactive ones included.
    // A null object is a failed assertion and gives null.
    template <class T>
    static T* GetComponentInParentHard(const Zemble::GameObject* gameObject) {
        if (!gameObject) {
            Zemble::Debug::LogMessage(Zemble::LogType::Assert, "GetComponentInParentHard: the game object is null");
            return nullptr;
        }
        for (Zemble::Transform* node = gameObject->transform(); node; node = node->parent())
            if (T* found = node->gameObject()->GetComponent<T>()) return found;
        return nullptr;
    }

    static Zemble::Component* GetComponentInParentHard(const Zemble::GameObject* gameObject, const Zemble::ComponentType& type);

    // The layer of the object and, depth first, of every descendant.
    static void SetLayerRecursively(Zemble::GameObject* gameObject, int layer);
};

} // namespace Takrel
