/*
 * Deep-copies a game object tree, or a single object that has no game object, and puts the result
 * in place. Instantiate picks the route: a game object or component goes through CopyTree, then
 * Place, then Counterpart, which turns the copied root into the object the caller asked for; other
 * objects go to CloneOther. CopyTree works in two passes around one map from originals to copies,
 * since a reference can be remapped only once its target's copy exists.
 */
#include "platform/engine/core/ObjectCloner.h"

#include <unordered_map>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"

namespace Zemble {

GameObject* ObjectCloner::CopyTree(const GameObject& original) {
    // Keys are originals, values their copies. Game objects, transforms and other components share
    // the map, so one lookup serves references of each kind.
    std::unordered_map<Object*, Object*> map;
    std::vector<std::pair<const Component*, Component*>> pairs;

    // Pass 1: the objects and components, so references between them can be remapped.
    struct Item {
        const GameObject* from;
        GameObject* parentCopy;
    };
    // An explicit stack in place of recursion, so a deep tree does not use up the call stack. A
    // null parentCopy marks the root.
    std::vector<Item> work{{&original, nullptr}};
    GameObject* rootCopy = nullptr;
    while (!work.empty()) {
        Item item = work.back();
        work.pop_back();
        const GameObject& from = *item.from;
        GameObject* copy = GameObject::Make(from.name(), 0);
        copy->activeSelf_ = from.activeSelf_;
        copy->layer_ = from.layer_;
        copy->tag_ = from.tag_;
        copy->SetHideFlags(from.hideFlags());
        if (item.parentCopy) {
            copy->transform_->Unlink();
            copy->transform_->Link(item.parentCopy->transform_);
        } else {
            rootCopy = copy;
        }
        map[const_cast<GameObject*>(&from)] = copy;
        // Done before the component loop, so that the transform recorded in the map and in pairs
        // is the one the copy ends up with.
        if (&from.transform_->GetType() != &copy->transform_->GetType()) copy->ReplaceTransform(from.transform_->GetType());
        for (const auto& c : from.components_) {
            if (!c->IsAlive()) continue;
            // The copy already has a transform, so the original's is paired with it instead of a
            // second one being created.
            if (c.get() == from.transform_) {
                map[c.get()] = copy->transform_;
                pairs.emplace_back(c.get(), copy->transform_);
                continue;
            }
            const ComponentType& type = c->GetType();
            std::unique_ptr<Component> made = type.Create();
            if (!made) {
                Debug::LogError("Instantiate: component '" + type.name() + "' of '" + from.name() + "' cannot be copied; left out.");
                continue;
            }
            Component* placed = copy->Attach(std::move(made));
            map[c.get()] = placed;
            pairs.emplace_back(c.get(), placed);
        }
        const auto& kids = from.transform_->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) work.push_back({(*it)->gameObject(), copy});
    }
    // Children were pushed in reverse; Link appended them as popped, so the order holds.

    // Pass 2: the serialised fields, with references into the tree pointing at the copies.
    CloneContext context;
    context.remap = [&map](Object* o) -> Object* {
        if (!o) return nullptr;
        auto it = map.find(o);
        // What is not in the map stays as it is: a reference to something outside the tree is
        // shared between original and copy.
        return it == map.end() ? o : it->second;
    };
    for (auto& [from, to] : pairs) {
        // Caught per component, so a failure in one is logged and the remaining pairs are still
        // copied.
        try {
            from->GetType().CopyFields(*from, *to, context);
        } catch (const std::exception& e) {
            Debug::LogException(e, from);
        }
    }
    return rootCopy;
}

void ObjectCloner::Place(GameObject& copy, Transform* parent, const Vector3* worldPosition, const Quaternion* worldRotation) {
    copy.transform_->Unlink();
    // The copy takes its parent's scene, or the active scene when it has no parent.
    copy.SetSceneRecursive(parent ? parent->gameObject()->sceneHandle_ : SceneManager::GetActiveScene().handle());
    copy.transform_->Link(parent);
    // Placed before waking so Awake sees the final placement.
    if (worldPosition) copy.transform_->SetPosition(*worldPosition);
    if (worldRotation) copy.transform_->SetRotation(*worldRotation);
    copy.transform_->ParentLinked(worldPosition != nullptr);
    // A copy that still counts as a template is placed but not woken.
    if (!copy.isTemplate()) copy.PropagateActivity(false);
}

namespace {

void CheckOriginal(const Object* original) {
    if (!original || !original->IsAlive()) throw ArgumentException("The Object you want to instantiate is null.");
}

// Null for an object that is neither a game object nor a component, which sends Instantiate to
// CloneOther.
const GameObject* OwningGameObject(const Object* original) {
    if (auto* go = dynamic_cast<const GameObject*>(original)) return go;
    if (auto* c = dynamic_cast<const Component*>(original)) return c->gameObject();
    return nullptr;
}

// The copy's counterpart of a component: same type, same rank among that game object's
// components of the type.
Object* Counterpart(const Object* original, GameObject* copy) {
    auto* c = dynamic_cast<const Component*>(original);
    if (!c) return copy;
    // For the second of two components of one type the first loop ends with rank 1. The second
    // loop passes the first match, lowering rank to 0, and returns the next. The type test comes
    // first, so other types leave rank alone. Null results when the copy has no such component,
    // for example because it could not be made.
    int rank = 0;
    for (Component* x : c->gameObject()->GetAllComponents()) {
        if (x == c) break;
        if (&x->GetType() == &c->GetType()) ++rank;
    }
    for (Component* x : copy->GetAllComponents())
        if (&x->GetType() == &c->GetType() && rank-- == 0) return x;
    return nullptr;
}

} // namespace

Object* ObjectCloner::CloneOther(const Object& original) {
    std::unique_ptr<Object> copy = original.CloneObject();
    if (!copy) {
        Debug::LogError("Instantiate: objects of type '" + original.TypeName() + "' cannot be copied.");
        return nullptr;
    }
    copy->SetName(original.name() + "(Clone)");
    // Taken before the move, which leaves copy empty.
    Object* raw = copy.get();
    Object::Adopt(std::move(copy));
    return raw;
}

Object* ObjectCloner::Instantiate(const Object* original, Transform* parent, bool keepWorld, const Vector3* position,
                                  const Quaternion* rotation) {
    CheckOriginal(original);
    const GameObject* go = OwningGameObject(original);
    if (!go) return CloneOther(*original);
    // A destroyed parent counts as none, so the copy goes to the root of the active scene.
    if (parent && !parent->IsAlive()) parent = nullptr;
    Vector3 worldPosition = go->transform()->position();
    Quaternion worldRotation = go->transform()->rotation();
    GameObject* copy = CopyTree(*go);
    copy->SetName(go->name() + "(Clone)");
    // An explicit position wins. Otherwise the original's world placement is kept, unless a parent
    // is given without keepWorld: then the copied local values stand. A root at x = 2,
    // instantiated under an unrotated, unscaled parent at x = 10, stays at world x = 2 with
    // keepWorld and lands at 12 without it.
    if (position) {
        Place(*copy, parent, position, rotation);
    } else if (!parent || keepWorld) {
        Place(*copy, parent, &worldPosition, &worldRotation);
    } else {
        Place(*copy, parent, nullptr, nullptr);
    }
    return Counterpart(original, copy);
}

Object* Object::Instantiate(const Object* original) { return ObjectCloner::Instantiate(original, nullptr, true, nullptr, nullptr); }

Object* Object::Instantiate(const Object* original, Transform* parent, bool instantiateInWorldSpace) {
    return ObjectCloner::Instantiate(original, parent, instantiateInWorldSpace, nullptr, nullptr);
}

Object* Object::Instantiate(const Object* original, const Vector3& position, const Quaternion& rotation) {
    return ObjectCloner::Instantiate(original, nullptr, true, &position, &rotation);
}

Object* Object::Instantiate(const Object* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return ObjectCloner::Instantiate(original, parent, true, &position, &rotation);
}

} // namespace Zemble
