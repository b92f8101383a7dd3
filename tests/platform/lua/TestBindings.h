/*
 * Declares the sample host types that the Lua tests bind, with the trait specializations that tell
 * the binding layer how to treat them. Counter carries overloads, out parameters, failures and an
 * event whose handlers wrap Lua functions. The Zoo types supply an inheritance chain and
 * components that are flagged as destroyed while their memory stays. Flags and Tracked cover nil
 * booleans and object lifetime.
 */
#pragma once
// Host classes of the tests and their binding classes, written with the DSL as real binding
// classes are.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <stdexcept>
#include <vector>

#include "platform/lua/Bind.h"

namespace Takrel {

struct AssetID {
    std::string BundleName;
    std::string AssetName;
    AssetID() = default;
    AssetID(std::string bundle, std::string asset) : BundleName(std::move(bundle)), AssetName(std::move(asset)) {}
    // Both parts must be empty; a bundle without an asset name still counts as filled. ToString
    // gives "ui:main" for ("ui", "main") and ":" for an empty id.
    bool IsEmpty() const { return BundleName.empty() && AssetName.empty(); }
    void Clear() { BundleName.clear(); AssetName.clear(); }
    std::string ToString() const { return BundleName + ":" + AssetName; }
};

// A plain host class with overloads, out parameters and an event.
class Counter {
public:
    // A tiny host event of a delegate type with identity.
    struct Handler {
        std::shared_ptr<ZLua::LuaDelegateOf<void(int)>> adapter;
        void operator()(int v) const { if (adapter) adapter->Call(v); }
        explicit operator bool() const { return adapter != nullptr; }
        // The first test covers copies of one handler and two empty ones. Otherwise both adapters
        // must exist and Equals decides, so a handler built anew for a removal can match the one
        // added earlier.
        bool operator==(const Handler& o) const {
            return adapter == o.adapter || (adapter && o.adapter && adapter->Equals(*o.adapter));
        }
    };
    struct Changed {
        using DelegateType = Handler;
        std::vector<Handler> handlers;
        void Add(const Handler& h) { handlers.push_back(h); }
        // Drops the first match only, so a handler added twice is still called once. It returns
        // right after erase because the iterator is no longer valid.
        void Remove(const Handler& h) {
            for (auto it = handlers.begin(); it != handlers.end(); ++it) {
                if (*it == h) { handlers.erase(it); return; }
            }
        }
        // Iterates over a copy so that a handler may add or remove handlers while it runs; such
        // changes take effect at the next Raise.
        void Raise(int v) { auto copy = handlers; for (auto& h : copy) h(v); }
    };

    int value = 0;
    Changed ValueChanged;
    std::string lastDelay;

    int GetValue() const { return value; }
    // The value is stored before the event, so handlers that read it see the new one. The event is
    // raised even if the value did not change.
    void SetValue(int v) { value = v; ValueChanged.Raise(v); }
    int Add(int a, int b) { value += a + b; return value; }
    static int Twice(int a) { return a * 2; }
    static double Sum3(double a, double b, double c) { return a + b + c; }
    void Delay(float seconds) { lastDelay = "float " + std::to_string(static_cast<int>(seconds)); }
    void Delay(const std::string& name) { lastDelay = "string " + name; }
    void Delay(float seconds, bool realTime) { lastDelay = std::string("float+bool ") + (realTime ? "true" : "false") + " " + std::to_string(static_cast<int>(seconds)); }
    // The out values are written on failure too: key 0 returns false with 0 and "k0", key 3
    // returns true with 30 and "k3".
    bool TryGet(int key, int& out, std::string& name) const {
        out = key * 10;
        name = "k" + std::to_string(key);
        return key > 0;
    }
    std::function<int(int)> transform;
    int Apply(int v) const { return transform ? transform(v) : v; }
    void Fail() { throw Zemble::InvalidOperationException("counter failed"); }
    // A library error, not one of the host's error types.
    int At(int i) { return std::vector<int>{1, 2, 3}.at(static_cast<std::size_t>(i)); }
    void FailPlain() { throw std::runtime_error("plain failure 42"); }
    void CallBack(std::shared_ptr<ZLua::LuaFunction> fn) { fn->Call(value); }
};

} // namespace Takrel

namespace Zoo {

enum class QingGongState { None = 0, Up = 1, Down = 2, ReadyToGround = 3, OnGround = 4, Stop = 5 };
enum class RoleType { Man = 0, Woman = 1 };

class IAnimal {
public:
    virtual ~IAnimal() = default;
    virtual std::string Sound() const = 0;
};

class Animal : public IAnimal {
public:
    std::string name = "animal";
    std::string Sound() const override { return "..."; }
    std::string Name() const { return name; }
};

class Dog : public Animal {
public:
    Dog() { name = "dog"; }
    std::string Sound() const override { return "woof"; }
    int Legs() const { return 4; }
};

// Engine-object stand-in: owned by a test "engine", destroyed on request.
class Component {
public:
    virtual ~Component() = default;
    bool destroyed = false;
    int hp = 10;
    int GetHp() const {
        if (destroyed) throw Zemble::MissingReferenceException("The object of type 'Component' has been destroyed");
        return hp;
    }
    void SetHp(int v) { hp = v; }
};

class Renderer : public Component {};

// Does not own the component, whose memory must therefore outlive the holder. The flag is read
// afresh on each query, so a destruction is noticed at once.
struct ComponentHolder final : ZLua::Holder {
    explicit ComponentHolder(Component* c) : component(c) {}
    Component* component;
    bool Destroyed() const override { return component->destroyed; }
};

} // namespace Zoo

// Matches Component and every class derived from it, so Renderer needs no specialization of its
// own. It must be visible before the traits are first used for these types.
template <class T>
struct ZLua::EngineTraits<T, std::enable_if_t<std::is_base_of_v<Zoo::Component, T>>> {
    static constexpr bool kEngineObject = true;
    using Holder = Zoo::ComponentHolder;
};

template <>
struct ZLua::StackTraits<Takrel::Counter::Handler> : ZLua::DelegateStackTraits<Takrel::Counter::Handler> {};

namespace ZLuaTest {

// A framework-style class whose binding reads nil booleans as false.
struct Flags {
    // Starts as true so that a nil read as false leaves a visible change.
    bool on = true;
    void Set(bool v) { on = v; }
    bool Get() const { return on; }
};

// Counts live test objects so tests can see __gc release them.
struct Tracked {
    // Counts up only in the constructor taking an id, so share these objects by pointer: a copy
    // would be subtracted without having been added.
    static inline int alive = 0;
    int id = 0;
    explicit Tracked(int i) : id(i) { ++alive; }
    ~Tracked() { --alive; }
    int Id() const { return id; }
};

void RegisterTestBindings(ZLua::LuaState& state);
// The object Engine.GetKept() hands to Lua.
std::shared_ptr<Tracked>& Kept();
std::shared_ptr<Zoo::IAnimal> MakeDogAsInterface();

} // namespace ZLuaTest
