#include "framework/core/GameObjectExtensions.h"

namespace Takrel {

Zemble::Component* GameObjectExtensions::GetOrAddComponent(Zemble::GameObject* gameObject, const Zemble::ComponentType& type) {
    if (!gameObject) return nullptr;
    if (Zemble::Component* existing = gameObject->GetComponent(type)) return existing;
    return gameObject->AddComponent(type);
}

bool GameObjectExtensions::HasComponent(const Zemble::GameObject* gameObject, const Zemble::ComponentType& type) {
    return gameObject && gameObject->GetComponent(type) != nullptr;
}

void GameObjectExtensions::SetLayerRecursively(Zemble::GameObject* gameObject, int layer) {
    if (!gameObject) return;
    gameObject->SetLayer(layer);
    for (Zemble::Transform* child : gameObject->transform()->children()) SetLayerRecursively(child->gameObject(), layer);
}

} // namespace Takrel
