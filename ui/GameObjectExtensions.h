#pragma once
// The game-object helpers in the global namespace; they forward to the framework's namesakes.
#include "framework/core/GameObjectExtensions.h"

class GameObjectExtensions {
public:
    // The object's component of type T, added when there is none.
    template <class T>
    static T* GetOrAddComponent(Zemble::GameObject* gameObject) {
        return Takrel::GameObjectExtensions::GetOrAddComponent<T>(gameObject);
    }
    // The layer of the object and, depth first, of every descendant (inactive ones too).
    static void SetLayerRecursively(Zemble::GameObject* gameObject, int layer) {
        Takrel::GameObjectExtensions::SetLayerRecursively(gameObject, layer);
    }
};
