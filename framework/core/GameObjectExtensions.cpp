/*
 * Finds or adds components by runtime type and applies layers down a hierarchy, with null objects
 * tolerated throughout.
 */
#include "framework/core/GameObjectExtensions.h"

namespace Takrel {

Zemble::Component* GameObjectExtensions::GetOrAddComponent(Zemble::GameObject* gameObject, const Zemble::ComponentType& type) {
    if (!gameObject) return nullptr;
    // An existing component is returned before anything is added, so repeated calls do not pile up
    // duplicates.
    if (Zemble::Component* existing = gameObject->GetComponent(type)) return existing;
    return gameObject->AddComponent(type);
}

bool GameObjectExtensions::HasComponent(const Zemble::GameObject* gameObject, const Zemble::ComponentType& type) {
    return gameObject && gameObject->GetComponent(type) != nullptr;
}

Zemble::Component* GameObjectExtensions::GetComponentInParentHard(const Zemble::GameObject* gameObject,
                                                                 const Zemble::ComponentType& type) {
    if (!gameObject) {
        Zemble::Debug::LogMessage(Zemble::LogType::Assert, "GetComponentInParentHard: the game object is null");
        return nullptr;
    }
    // The walk starts at the object's own transform and goes upwards, so the nearest match wins;
    // it ends when a root has no parent.
    for (Zemble::Transform* node = gameObject->transform(); node; node = node->parent())
        if (Zemble::Component* found = node->gameObject()->GetComponent(type)) return found;
    return nullptr;
}

void GameObjectExtensions::SetLayerRecursively(Zemble::GameObject* gameObject, int layer) {
    if (!gameObject) return;
    gameObject->SetLayer(layer);
    // The recursion goes as deep as the hierarchy does.
    for (Zemble::Transform* child : gameObject->transform()->children()) SetLayerRecursively(child->gameObject(), layer);
}

} // namespace Takrel
