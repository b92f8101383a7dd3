/*
 * Builds game objects, owns their components and carries activity, scene moves and destruction
 * through the hierarchy. Every object has one transform, which links it to its parent and
 * children; scene handle 0 marks a template, whose components are not awoken. Attach,
 * ReplaceTransform and PropagateActivity share one pattern: awake a component once its object is
 * active in a scene, then let SyncLive settle its live state. Callbacks can destroy what is being
 * worked on, so Refs are tested after them.
 */
#include "platform/engine/core/GameObject.h"

#include <algorithm>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/ObjectStore.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/SceneRoots.h"

namespace Zemble {

GameObject::GameObject() = default;

// Popping from the back destroys the components in reverse order, with the transform, which Make
// puts first, going last.
GameObject::~GameObject() {
    // Components die before the game object's own bookkeeping goes.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Make(std::string name, int sceneHandle) {
    auto owned = std::make_unique<GameObject>();
    GameObject* go = owned.get();
    go->SetName(std::move(name));
    go->sceneHandle_ = sceneHandle;
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = go;
    // A scene object's transform counts as awoken from the start and gets no DispatchAwake; a
    // template's gets it when the object moves into a scene and is active there.
    transform->awoken_ = sceneHandle != 0;
    go->transform_ = transform.get();
    go->components_.push_back(std::move(transform));
    Object::Adopt(std::move(owned));
    // A new object has no parent, so it is listed among the roots of its scene, or of handle 0 for
    // a template.
    SceneRoots::Of(sceneHandle).push_back(go->transform_);
    return go;
}

GameObject* GameObject::Create(std::string name) { return Make(std::move(name), SceneManager::GetActiveScene().handle()); }

GameObject* GameObject::CreateTemplate(std::string name) { return Make(std::move(name), 0); }

GameObject* GameObject::ParentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

// One inactive ancestor is enough to make the result false, whatever this object's own flag says.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* go = this; go;) {
        if (!go->activeSelf_) return false;
        Transform* p = go->transform_->parent();
        go = p ? p->gameObject() : nullptr;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) return;
    // Stored before propagating, since PropagateActivity reads activity again for each component.
    activeSelf_ = active;
    PropagateActivity(true);
}

void GameObject::CollectTree(std::vector<GameObject*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    // Iterative pre-order walk; children of an inactive object are inactive too.
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        if (!includeInactive && !go->activeSelf_) continue;
        out.push_back(const_cast<GameObject*>(go));
        const auto& kids = go->transform_->children();
        // Pushed in reverse so the first child is popped first: a root with children A and B,
        // where A has child A1, yields root, A, A1, B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
}

// Brings all components below this object in line with its current activity. They are collected as
// Refs first because Awake and the live callbacks may add, destroy or reparent objects; activity
// is then read again for each one. awoken_ keeps Awake from running twice when an object is
// switched off and on.
void GameObject::PropagateActivity(bool hierarchy) {
    std::vector<GameObject*> tree;
    CollectTree(tree, true);
    std::vector<Ref<Component>> all;
    for (GameObject* go : tree)
        for (auto& c : go->components_) all.emplace_back(c.get());
    for (auto& ref : all) {
        Component* c = ref.get();
        if (!c || !c->IsAlive()) continue;
        GameObject* owner = c->gameObject_;
        if (!owner->isTemplate() && owner->activeInHierarchy() && !c->awoken_) c->DispatchAwake();
        if (ref) c->SyncLive(hierarchy);
    }
}

void GameObject::SetSceneRecursive(int sceneHandle) {
    std::vector<GameObject*> tree;
    CollectTree(tree, true);
    for (GameObject* go : tree) go->sceneHandle_ = sceneHandle;
}

// The object is unlinked while it still carries its old scene handle and linked as a root once the
// whole tree has the new one, so a former parent is lost. Activity is propagated only when the
// tree crosses between template and scene; a move between two scenes awakes nothing.
void GameObject::MoveToScene(int sceneHandle) {
    if (sceneHandle == sceneHandle_ || !IsAlive()) return;
    bool wasTemplate = isTemplate();
    transform_->Unlink();
    SetSceneRecursive(sceneHandle);
    transform_->Link(nullptr);
    if (wasTemplate != isTemplate()) PropagateActivity(false);
}

// Takes ownership and awakes the component if its object is active in a scene; otherwise that
// waits for PropagateActivity. Returns null if the component was destroyed by its own callbacks.
Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    if (!isTemplate() && activeInHierarchy()) {
        Ref<Component> ref(c);
        c->DispatchAwake();
        if (ref) c->SyncLive(false);
        return ref.get();
    }
    return c;
}

// Checks everything before creating the component, and logs an error and returns null on refusal.
// Transform types take their own path because an object has exactly one: a type derived from the
// current transform's type replaces it, while the same type, a base or an unrelated transform type
// is refused.
Component* GameObject::AddComponent(const ComponentType& type) {
    if (!IsAlive()) {
        Debug::LogError("Can't add component '" + type.name() + "' to " + name() + " because the game object is being destroyed.");
        return nullptr;
    }
    if (type.IsA(Transform::StaticType())) {
        if (&type == &Transform::StaticType()) {
            Debug::LogError("Can't add component 'Transform' to " + name() + ": every game object has exactly one.");
            return nullptr;
        }
        if (transform_->GetType().IsA(type)) {
            Debug::LogError("Can't add component '" + type.name() + "' to " + name() +
                            " because such a component is already added to the game object!");
            return nullptr;
        }
        if (!type.IsA(transform_->GetType()) || !type.CanCreate()) {
            Debug::LogError("Can't add component '" + type.name() + "' to " + name() + ": its transform is a '" +
                            transform_->GetType().name() + "'.");
            return nullptr;
        }
        return ReplaceTransform(type);
    }
    if (!type.CanCreate()) {
        Debug::LogError("Can't add component '" + type.name() + "' to " + name() + ": the type cannot be created.");
        return nullptr;
    }
    // The test runs against the type SingleInstanceType names, so with a shared base there, two
    // different derived types also exclude each other.
    if (const ComponentType* single = type.SingleInstanceType()) {
        for (auto& c : components_) {
            if (c->IsAlive() && c->GetType().IsA(*single)) {
                Debug::LogError("Can't add component '" + type.name() + "' to " + name() +
                                " because such a component is already added to the game object!");
                return nullptr;
            }
        }
    }
    // Required components are added first, recursively, so they are already there when the new
    // component's Awake looks for them.
    for (const ComponentType* needed : type.RequiredTypes()) {
        // A type that lists itself would otherwise recurse without end.
        if (needed == &type) continue;
        // A required transform type is compared with the current transform; if it does not match,
        // AddComponent may replace the transform.
        bool present = needed->IsA(Transform::StaticType()) ? transform_->GetType().IsA(*needed) : GetComponent(*needed) != nullptr;
        if (present) continue;
        if (!AddComponent(*needed)) {
            Debug::LogError("Can't add component '" + type.name() + "' to " + name() + ": its required component '" +
                            needed->name() + "' could not be added.");
            return nullptr;
        }
    }
    return Attach(type.Create());
}

// Swaps in a new transform that takes over the old one's parent, children, local values, hide
// flags and place among its siblings, so the hierarchy looks unchanged from outside. Only then is
// the old one released and the new one awoken.
Transform* GameObject::ReplaceTransform(const ComponentType& type) {
    std::unique_ptr<Component> made = type.Create();
    auto* fresh = dynamic_cast<Transform*>(made.get());
    if (!fresh) return nullptr;
    // Ownership leaves made only after the cast has succeeded; on failure made still frees the
    // object.
    made.release();
    std::unique_ptr<Component> owned(fresh);
    Transform* old = transform_;
    fresh->gameObject_ = this;
    fresh->SetHideFlags(old->hideFlags());
    fresh->parent_ = old->parent_;
    fresh->children_ = std::move(old->children_);
    old->children_.clear();
    for (Transform* child : fresh->children_) child->parent_ = fresh;
    fresh->localPosition_ = old->localPosition_;
    fresh->localRotation_ = old->localRotation_;
    fresh->localScale_ = old->localScale_;
    fresh->Touch();
    // Must be looked up before old->parent_ is cleared below. Replacing the entry, instead of
    // removing and appending, keeps the sibling order.
    auto& siblings = old->Siblings();
    std::replace(siblings.begin(), siblings.end(), old, fresh);
    transform_ = fresh;
    for (auto& c : components_) {
        if (c.get() != old) continue;
        old->life()->typeName = old->TypeName();
        old->destroying_ = true;
        old->parent_ = nullptr;
        // The new transform goes into the same slot of components_, so it stays first and the
        // destructor still takes it last.
        std::unique_ptr<Component> replaced = std::move(c);
        c = std::move(owned);
        ObjectStore::Release(std::move(replaced));
        break;
    }
    fresh->TookPlace();
    if (!isTemplate() && activeInHierarchy()) {
        Ref<Component> ref(fresh);
        fresh->DispatchAwake();
        if (ref) fresh->SyncLive(false);
    }
    return fresh;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) {
        Debug::LogError("AddComponent: no component type named '" + std::string(typeName) + "' is registered.");
        return nullptr;
    }
    return AddComponent(*type);
}

// Returns the first match in the order of adding. IsA lets a base type find a derived component,
// and components being destroyed are passed over.
Component* GameObject::GetComponent(const ComponentType& type) const {
    for (const auto& c : components_)
        if (c->IsAlive() && c->GetType().IsA(type)) return c.get();
    return nullptr;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    const ComponentType* type = ComponentRegistry::Find(typeName);
    return type ? GetComponent(*type) : nullptr;
}

std::vector<Component*> GameObject::GetAllComponents() const {
    std::vector<Component*> out;
    for (const auto& c : components_)
        if (c->IsAlive()) out.push_back(c.get());
    return out;
}

void GameObject::RemoveComponent(Component* component) {
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if (it->get() != component) continue;
        // Taken out of the list before Release, so code running from there does not meet an
        // emptied slot.
        std::unique_ptr<Component> doomed = std::move(*it);
        components_.erase(it);
        ObjectStore::Release(std::move(doomed));
        return;
    }
}

// Tears down the whole tree in separate passes, so the objects remain allocated while callbacks
// run. Everything is marked as being destroyed before the first callback, then come disabling,
// destroying, retiring and finally freeing.
void GameObject::OnDestroyObject() {
    std::vector<GameObject*> tree;
    CollectTree(tree, true);
    for (GameObject* go : tree) {
        go->destroying_ = true;
        go->life()->typeName = "GameObject";
        for (auto& c : go->components_) {
            // The type name is stored while the component can still be asked for it.
            c->life()->typeName = c->TypeName();
            c->destroying_ = true;
        }
    }
    // Every live component is disabled first, then every awoken one destroyed, parents first.
    for (GameObject* go : tree)
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->live_) c->DispatchDisable(true);
        }
    for (GameObject* go : tree)
        for (std::size_t i = 0; i < go->components_.size(); ++i) go->components_[i]->DispatchDestroy();
    for (GameObject* go : tree) {
        ObjectStore::Retire(go);
        for (auto& c : go->components_) ObjectStore::Retire(c.get());
    }
    // Unlink the root; the tree's members go with it.
    transform_->Unlink();
    // Children are freed before their parents. This object is skipped because its own destruction
    // is still running.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        if (*it == this) continue;
        ObjectStore::Free(*it);
    }
}

// Splits the path at its first slash. "/A/B" looks for B below a root named A, "A/B" below any
// active object named A, and a plain "A" has an empty rest and returns the object itself.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    bool rootOnly = !nameOrPath.empty() && nameOrPath.front() == '/';
    std::string_view path = rootOnly ? nameOrPath.substr(1) : nameOrPath;
    std::string_view first = path.substr(0, path.find('/'));
    std::string_view rest = path.size() > first.size() ? path.substr(first.size() + 1) : std::string_view();
    for (Scene scene : SceneRoots::LoadedScenes()) {
        std::vector<GameObject*> candidates;
        for (Transform* root : SceneRoots::Of(scene.handle())) {
            if (rootOnly) {
                // activeSelf is enough here, since a root has no parent that could be inactive.
                if (root->gameObject()->activeSelf()) candidates.push_back(root->gameObject());
            } else {
                root->gameObject()->CollectTree(candidates, false);
            }
        }
        for (GameObject* go : candidates) {
            if (go->name() != first || !go->IsAlive()) continue;
            if (rest.empty()) return go;
            // The transform's search may end at an inactive object; then the next candidate is
            // tried.
            if (Transform* t = go->transform()->Find(rest))
                if (t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    }
    return nullptr;
}

// Finds active objects only, ordered by loaded scene, then by root, then parents before children.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene scene : SceneRoots::LoadedScenes()) {
        std::vector<GameObject*> tree;
        for (Transform* root : SceneRoots::Of(scene.handle())) root->gameObject()->CollectTree(tree, false);
        for (GameObject* go : tree)
            if (go->IsAlive() && go->tag_ == tag) out.push_back(go);
    }
    return out;
}

// Gathers all matches before taking the first, so it costs a full walk of the loaded scenes even
// on an early hit.
GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

} // namespace Zemble
