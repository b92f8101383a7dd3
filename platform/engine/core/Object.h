#pragma once
// Object: the base of every engine object (game objects, components, assets). The engine owns
// objects; code keeps Ref<T> handles. Create with Object::Create<T>(...) (game objects with
// GameObject::Create, components with GameObject::AddComponent<T>), end with Destroy (at the
// end of the frame, or after a delay in game seconds) or DestroyImmediate (at once).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Ref.h"

namespace Zemble {

class GameObject;
class Transform;
class Component;
struct Vector3;
struct Quaternion;

// The engine's hide-flag numbers; kept as plain ints on the object.
namespace HideFlags {
constexpr int None = 0;
constexpr int HideInHierarchy = 1;
constexpr int HideInInspector = 2;
constexpr int DontSaveInEditor = 4;
constexpr int NotEditable = 8;
constexpr int DontSaveInBuild = 16;
constexpr int DontUnloadUnusedAsset = 32;
constexpr int DontSave = 52;
constexpr int HideAndDontSave = 61;
} // namespace HideFlags

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return life_->instanceId; }
    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    int hideFlags() const { return hideFlags_; }
    void SetHideFlags(int flags) { hideFlags_ = flags; }
    // The engine's type name ("GameObject", "Transform", a component's registered name ...).
    virtual std::string TypeName() const { return "Object"; }
    // False once destruction has begun (Destroy's end-of-frame step or DestroyImmediate).
    bool IsAlive() const { return !destroying_; }

    const std::shared_ptr<ObjectLife>& life() const { return life_; }

    // Makes an engine-owned object (assets and other non-scene objects).
    template <class T, class... Args>
    static T* Create(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Adopt(std::move(owned));
        return raw;
    }
    // Hands an object to the engine, which from then on owns it.
    static void Adopt(std::unique_ptr<Object> object);

    // Destroys at the end of the current frame (or of the next one when called between
    // frames); with a delay, at the first end of frame at least `delay` game seconds later.
    // A game object takes its children and components with it; a component goes alone.
    static void Destroy(Object* object, float delay = 0.0f);
    template <class T>
    static void Destroy(const Ref<T>& object, float delay = 0.0f) { Destroy(static_cast<Object*>(object.get()), delay); }
    static void DestroyImmediate(Object* object);
    template <class T>
    static void DestroyImmediate(const Ref<T>& object) { DestroyImmediate(static_cast<Object*>(object.get())); }
    // Keeps a root game object (or a component's root game object) alive through single loads.
    static void DontDestroyOnLoad(Object* object);

    static Object* FindObjectFromInstanceID(int instanceId);
    // Every live object of type T (game objects and components only when active in the
    // hierarchy unless includeInactive; templates that are not in a scene are never found).
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // Deep copies. A game object is copied with its whole tree and every registered
    // component (serialised fields, references into the copied tree remapped); the copy's
    // name gets "(Clone)". A component copies its whole game object and returns the copy's
    // matching component. Other objects copy through CloneObject.
    static Object* Instantiate(const Object* original);
    static Object* Instantiate(const Object* original, Transform* parent, bool instantiateInWorldSpace = false);
    static Object* Instantiate(const Object* original, const Vector3& position, const Quaternion& rotation);
    static Object* Instantiate(const Object* original, const Vector3& position, const Quaternion& rotation, Transform* parent);
    template <class T>
    static T* Instantiate(const T* original) { return dynamic_cast<T*>(Instantiate(static_cast<const Object*>(original))); }
    template <class T>
    static T* Instantiate(const T* original, Transform* parent, bool instantiateInWorldSpace = false) {
        return dynamic_cast<T*>(Instantiate(static_cast<const Object*>(original), parent, instantiateInWorldSpace));
    }
    template <class T>
    static T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
        return dynamic_cast<T*>(parent ? Instantiate(static_cast<const Object*>(original), position, rotation, parent)
                                       : Instantiate(static_cast<const Object*>(original), position, rotation));
    }

    // Every live object, in creation order (engine use: finds, teardown).
    static std::vector<Object*> AllObjects();

protected:
    // Copy of a non-scene object for Instantiate; null means the type cannot be copied.
    virtual std::unique_ptr<Object> CloneObject() const { return nullptr; }
    // The engine's teardown of this object (callbacks, unlinking). Called once.
    virtual void OnDestroyObject() {}
    // Releases the memory of a torn-down object (owners override: components live in their
    // game object).
    virtual void FreeObject();

    // The name written into its own storage, for types that keep SetName as it is: no
    // allocation when the new name fits.
    void AssignName(std::string_view name) { name_.assign(name); }
    void MarkDestroying() { destroying_ = true; }
    bool destroying() const { return destroying_; }

private:
    friend class GameObject;
    friend class Component;
    friend class ObjectStore;
    friend class Engine;
    friend class ObjectCloner;
    static void DestroyNow(Object* object);

    std::shared_ptr<ObjectLife> life_;
    std::string name_;
    int hideFlags_ = 0;
    bool destroying_ = false;
    bool owned_ = false;
};

// Whether a find sees this object: scene objects only, active unless includeInactive.
bool ObjectVisibleToFind(const Object* object, bool includeInactive);

template <class T>
Ref<T>::Ref(T* object) {
    if (object) life_ = static_cast<const Object*>(object)->life();
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Object* o : AllObjects()) {
        T* t = dynamic_cast<T*>(o);
        if (!t || !o->IsAlive()) continue;
        if (!ObjectVisibleToFind(o, includeInactive)) continue;
        out.push_back(t);
    }
    return out;
}


} // namespace Zemble
