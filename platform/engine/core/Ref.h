#pragma once
// Ref<T>: the handle through which code holds an engine object. It reads as null once the
// object is destroyed ("a destroyed object equals null"), whatever subclass of Object T is.
//
//   Zemble::Ref<GameObject> hud = GameObject::Create("Hud");
//   Object::Destroy(hud.get());           // end of frame
//   ...next frame: hud == nullptr, !hud, hud.get() == nullptr
//
// Equality, ordering and hashing go by identity (which object was referred to), so a Ref stays
// a stable key in maps even after its object dies; comparing with nullptr tests liveness.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace Zemble {

class Object;

// Shared between an object and every Ref to it; the object clears `object` when it dies.
struct ObjectLife {
    Object* object = nullptr;
    int instanceId = 0;
    std::string typeName;  // kept for the "has been destroyed" message
};

// Throws MissingReferenceException / NullReferenceException with the engine's texts.
[[noreturn]] void ThrowDeadReference(const ObjectLife* life);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object);  // defined in Object.h (needs Object complete)
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : life_(other.life()) {}

    T* get() const { return (life_ && life_->object) ? static_cast<T*>(life_->object) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) ThrowDeadReference(life_.get());
        return p;
    }
    T& operator*() const { return *operator->(); }

    // The id of the object referred to, also after it died (0 for an empty handle).
    int instanceId() const { return life_ ? life_->instanceId : 0; }
    // True when the handle once referred to an object that is now destroyed.
    bool IsDestroyed() const { return life_ && !life_->object; }
    void Reset() { life_.reset(); }

    const std::shared_ptr<ObjectLife>& life() const { return life_; }
    static Ref FromLife(std::shared_ptr<ObjectLife> life) {
        Ref r;
        r.life_ = std::move(life);
        return r;
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) { return a.life().get() == b.life().get(); }
    template <class U>
    friend auto operator<=>(const Ref& a, const Ref<U>& b) { return std::compare_three_way()(a.life().get(), b.life().get()); }

private:
    std::shared_ptr<ObjectLife> life_;
};

// Ref<Base> to Ref<Derived>: empty unless the live object is a Derived.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    if (dynamic_cast<To*>(from.get()) == nullptr) return Ref<To>();
    return Ref<To>::FromLife(from.life());
}

} // namespace Zemble

template <class T>
struct std::hash<Zemble::Ref<T>> {
    std::size_t operator()(const Zemble::Ref<T>& r) const noexcept { return std::hash<const void*>()(r.life().get()); }
};
