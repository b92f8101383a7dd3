#pragma once
// The userdata behind every host value in Lua: a host object handle, a boxed struct copy or a
// boxed enum value, tagged with the class it was pushed as.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

#include "platform/engine/core/Object.h"
#include "platform/lua/ClassInfo.h"

namespace ZLua {

// Keeps a host object reachable from Lua. Lives inside the userdata; __gc destroys it.
class Holder {
public:
    virtual ~Holder() = default;
    // The object, or null once it is gone (a destroyed engine object whose memory is released).
    virtual void* Get(void* pointer) const { return pointer; }
    // Engine objects read as destroyed once the engine destroyed them.
    virtual bool Destroyed() const { return false; }
    // A shared owner, when the object is shared-owned (null for engine-owned objects).
    virtual std::shared_ptr<void> Owner() const { return nullptr; }
    // The engine object held, while it lives (null for other kinds of holder).
    virtual Zemble::Object* EngineObject() const { return nullptr; }
    // Whether the object cache may hand this handle out for a push of the object now at
    // `identity` (false for a handle of an object that was replaced at the same address).
    virtual bool Current(const void* identity) const {
        (void)identity;
        return true;
    }
};

class SharedHolder final : public Holder {
public:
    explicit SharedHolder(std::shared_ptr<void> owner) : owner_(std::move(owner)) {}
    std::shared_ptr<void> Owner() const override { return owner_; }

private:
    std::shared_ptr<void> owner_;
};

// Customisation point for engine-owned types: a specialisation sets kEngineObject and names a
// Holder type constructible from T* whose Destroyed() follows the engine's destroy.
template <class T, class = void>
struct EngineTraits {
    static constexpr bool kEngineObject = false;
};

// Engine objects: the handle follows the object's life record, so a destroyed object (whose
// memory the engine has released) reads as destroyed and gives no pointer.
class EngineHolder final : public Holder {
public:
    explicit EngineHolder(const Zemble::Object* object) : life_(object->life()) {}
    void* Get(void* pointer) const override { return life_->object ? pointer : nullptr; }
    bool Destroyed() const override { return life_->object == nullptr; }
    Zemble::Object* EngineObject() const override { return life_->object; }

private:
    std::shared_ptr<Zemble::ObjectLife> life_;
};

template <class T>
struct EngineTraits<T, std::enable_if_t<std::is_base_of_v<Zemble::Object, T>>> {
    static constexpr bool kEngineObject = true;
    using Holder = EngineHolder;
};

template <class T>
inline constexpr bool IsEngineObject = EngineTraits<T>::kEngineObject;

struct ObjectBox {
    static constexpr size_t kHolderSize = 48;
    static constexpr uint64_t kMagic = 0x5a4c75614f626a31ull; // tells our userdata from foreign ones

    uint64_t magic = kMagic;
    const ClassInfo* cls = nullptr;
    void* pointer = nullptr;   // typed as cls's type
    void* identity = nullptr;  // key of the object cache (the complete object's address)
    Holder* holder = nullptr;  // in storage, or null
    int64_t enumValue = 0;
    // LuaJIT aligns userdata to 8 bytes, so holders may need no more.
    alignas(8) unsigned char storage[kHolderSize];

    template <class H, class... Args>
    void Emplace(Args&&... args) {
        static_assert(sizeof(H) <= kHolderSize, "holder does not fit the userdata");
        static_assert(std::is_base_of_v<Holder, H>);
        static_assert(alignof(H) <= 8, "holder needs more alignment than a userdata has");
        holder = new (storage) H(std::forward<Args>(args)...);
    }
    void Release() {
        if (holder) {
            holder->~Holder();
            holder = nullptr;
        }
        pointer = nullptr;
    }
    // The object as its own class's pointer; null when released or gone.
    void* Object() const { return holder ? holder->Get(pointer) : pointer; }
    bool Destroyed() const { return holder && holder->Destroyed(); }
};

// Walks the base chain from the box's class to the target type; null when the box is not one.
void* CastBox(const ObjectBox* box, TypeId target);
bool IsA(const ClassInfo* cls, TypeId target);

} // namespace ZLua
