#pragma once
// GameObject: a node of the scene graph. Always has a Transform (its first component); other
// components are added by type. Game objects live in a scene; a template (made with
// CreateTemplate, or loaded from an object template) lives in no scene: its components get no
// callbacks and finds do not see it, but Instantiate copies it into the active scene.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Scene.h"

namespace Zemble {

class GameObject final : public Object {
public:
    // A new, active game object at the root of the active scene, with a Transform.
    static GameObject* Create(std::string name = "New Game Object");
    // A new template game object (in no scene).
    static GameObject* CreateTemplate(std::string name);

    GameObject();
    ~GameObject() override;
    std::string TypeName() const override { return "GameObject"; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const;
    void SetActive(bool active);
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer_ != layer) ++layerEpoch_;
        layer_ = layer;
    }
    // Counts layer changes of every game object, so caches of layers can tell nothing changed.
    static unsigned long long LayerEpoch() { return layerEpoch_; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    Transform* transform() const { return transform_; }
    Scene scene() const { return Scene(sceneHandle_); }
    bool isTemplate() const { return sceneHandle_ == 0; }

    // Adds a component of T (Awake/OnEnable run now when the object is live). Returns null and
    // logs an error when T (or a base) allows only one per object and one is there. A type
    // derived from Transform replaces the object's transform in place.
    template <class T>
    T* AddComponent() {
        static_assert(std::is_same_v<typename T::ZembleSelf, T>, "declare ZEMBLE_COMPONENT(Type, Base) in the component's class body");
        return static_cast<T*>(AddComponent(T::StaticType()));
    }
    Component* AddComponent(const ComponentType& type);
    // By registered name; null and a logged error for an unknown name.
    Component* AddComponent(std::string_view typeName);

    // The first component that is a T (base types match derived components).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    Component* GetComponent(const ComponentType& type) const;
    Component* GetComponent(std::string_view typeName) const;
    // Self first, then the children depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then each parent up to the root; inactive objects only when asked.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    // The parent's game object (null at the root).
    GameObject* ParentObject() const;
    // Every component in order (the Transform first).
    std::vector<Component*> GetAllComponents() const;
    // Calls f(Component*) for each live component, in order, until it returns true; whether one
    // did. Builds no list. f must not add or remove components.
    template <class F>
    bool AnyComponent(F&& f) const {
        for (const auto& c : components_)
            if (c->IsAlive() && f(c.get())) return true;
        return false;
    }

    // An active game object by name, or by path "Root/Child/Leaf" ("/Root/..." only roots).
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Engine use: walk of this object and its descendants, parents before children.
    void CollectTree(std::vector<GameObject*>& out, bool includeInactive) const;
    // Engine use: moves a template tree into a scene (callbacks run if active) or a scene
    // tree into another scene.
    void MoveToScene(int sceneHandle);

protected:
    void OnDestroyObject() override;

private:
    friend class Component;
    friend class Transform;
    friend class Object;
    friend class ObjectCloner;
    friend class SceneManager;
    static GameObject* Make(std::string name, int sceneHandle);
    Component* Attach(std::unique_ptr<Component> component);
    // Puts a new transform of `type` (derived from Transform) in the place of the present one.
    Transform* ReplaceTransform(const ComponentType& type);
    void RemoveComponent(Component* component);
    // Runs Awake/OnEnable or OnDisable for the tree after its activity changed.
    void PropagateActivity(bool hierarchy);
    void SetSceneRecursive(int sceneHandle);

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    int layer_ = 0;
    static inline unsigned long long layerEpoch_ = 0;
    std::string tag_ = "Untagged";
    int sceneHandle_ = 0;
};

} // namespace Zemble

#include "platform/engine/core/Transform.h"

namespace Zemble {

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> tree;
    CollectTree(tree, includeInactive);
    for (GameObject* go : tree)
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> tree;
    CollectTree(tree, includeInactive);
    std::vector<T*> out;
    for (GameObject* go : tree)
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->ParentObject()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const GameObject* go = this; go; go = go->ParentObject()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

template <class T>
T* Component::GetComponent() const { return gameObject_ ? gameObject_->GetComponent<T>() : nullptr; }
template <class T>
std::vector<T*> Component::GetComponents() const { return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{}; }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

} // namespace Zemble
