#pragma once
// The Lua state wrapper: one LuaJIT state with the layer's class tables, module stack, object
// cache, references and native modules. Main thread only, except DelayDispose.
#include <lua.hpp>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/lua/ClassInfo.h"
#include "platform/lua/HostTypes.h"

namespace Zemble {
class ComponentType;
}

namespace ZLua {

class LuaFunction;
class LuaTable;
class LuaDelegate;

// Shared between a state and the references into it, so that a reference outliving the state
// (or dropped on another thread) knows where its release goes.
struct StateLink {
    std::mutex mutex;
    std::vector<int> pending; // registry references waiting for the main thread
    class LuaState* state = nullptr; // main thread only; null once disposed
    std::thread::id mainThread;
};

class LuaState {
public:
    using Hook = std::function<void(LuaState&)>;

    // The host's re-registration hook: run by every new state once the layer's own tables exist.
    static void SetReRegisterHook(Hook hook);

    LuaState();
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    // The wrapper that owns L (L may be one of its coroutines); null for a foreign state.
    // Inline for the last state asked for: bridges ask on every call and push.
    static LuaState* Get(lua_State* L) { return L == cachedL_ ? cachedState_ : GetUncached(L); }
    // The most recently created live state (the script host's main state).
    static LuaState* Main();

    lua_State* L() const { return L_; }
    bool IsDisposed() const { return L_ == nullptr; }
    const std::shared_ptr<StateLink>& Link() const { return link_; }

    // Loads the layer's base scripts (value types, events, delegates). Run once after the host's
    // own set-up and before the start file.
    void Start();
    // Closes the state: every host object Lua held is released, references read as disposed.
    void Dispose();
    // Per-frame housekeeping: deferred releases, then one incremental collection step.
    void Step();
    // A full collection cycle.
    void Collect();
    // lua_gc with the Lua option codes (LUA_GCCOUNT gives kilobytes in use).
    int GC(int what, int data = 0);

    // Runs a file found by the file loader / a chunk of text. Errors come back as LuaException.
    void DoFile(const std::string& fileName);
    void DoString(std::string_view chunk, const std::string& chunkName = "LuaState.DoString");
    // Loads a chunk as a function through the file loader and leaves it on the stack.
    void LoadFileChunk(const std::string& fileName);

    // Globals (paths may be dotted: "a.b.c").
    void SetGlobal(const std::string& name, bool value);
    void SetGlobal(const std::string& name, double value);
    void SetGlobal(const std::string& name, std::string_view value);
    void SetGlobal(const std::string& name, lua_CFunction value);
    // Pushes the value at a dotted path (nil when a step is missing).
    void PushGlobal(const std::string& name);
    bool HasGlobal(const std::string& name);
    // A global function, or null when missing (logged as an error when asked to).
    std::shared_ptr<LuaFunction> GetFunction(const std::string& name, bool logMissing = true);
    std::shared_ptr<LuaTable> GetTable(const std::string& name, bool logMissing = true);

    // ---- registration into modules (see README for the binding-class DSL built on these) ----
    void BeginModule(const char* name); // null: the global table
    void EndModule();
    int ModuleDepth() const { return moduleDepth_; }

    template <class T, class Base = void>
    void BeginClass(const std::string& fullName, const char* luaName = nullptr);
    void BeginStaticLibrary(const std::string& fullName, const char* luaName = nullptr);
    template <class E>
    void BeginEnum(const std::string& fullName, const char* luaName = nullptr);
    void EndClass();
    void EndStaticLibrary() { EndClass(); }
    void EndEnum() { EndClass(); }

    void RegFunction(const char* name, lua_CFunction fn);
    void RegVar(const char* name, lua_CFunction getter, lua_CFunction setter);
    void RegConstant(const char* name, double value);
    // An enum value as a read-only variable of the open enum table.
    void RegEnumValue(const char* name, int64_t value);

    // The class table of a type, reserved (empty) when the type was not named before.
    // Inline for a class already named: every object pushed to Lua looks its class up.
    ClassInfo& Class(TypeId type) {
        if (ClassInfo* found = FindClass(type)) return *found;
        return NewClass(type);
    }
    ClassInfo* FindClass(TypeId type) { return type >= 0 && type < static_cast<TypeId>(classes_.size()) ? classes_[static_cast<size_t>(type)].get() : nullptr; }
    ClassInfo& CurrentClass();
    // The engine component type a bound class stands for, by the class's full name ("Zemble.UI.Image");
    // null when no bound class of that name is a registered component type.
    const Zemble::ComponentType* BoundComponentType(std::string_view fullName) const;
    int GetMetaReference(TypeId type);
    void PushClassTable(const ClassInfo& cls) { lua_rawgeti(L_, LUA_REGISTRYINDEX, cls.tableRef); }
    // Onto the stack of L, which may be one of the state's coroutines.
    static void PushClassTable(lua_State* L, const ClassInfo& cls) { lua_rawgeti(L, LUA_REGISTRYINDEX, cls.tableRef); }

    // Preload entries: opened with the package and package.preload tables on the stack.
    void BeginPreLoad();
    void AddPreLoad(const char* key, lua_CFunction opener, TypeId type);
    void EndPreLoad();
    // Late registration (an opener registering its class after start-up) into a module path.
    void BeginPreModule(const char* name);
    // Closes the late registration; the class found by reference is left on L's stack.
    void EndPreModule(lua_State* L, int reference);

    // ---- references ----
    // A registry reference to the value at index; the same value always gets the same number,
    // counted per holder. Unref drops one holder; the last one frees the number.
    int Ref(int index);
    void Unref(int reference); // main thread only
    // Releases a reference later, on the main thread's next Step; any thread.
    static void DelayDispose(const std::shared_ptr<StateLink>& link, int reference);
    void DelayDispose(int reference) { DelayDispose(link_, reference); }

    // ---- per-state weak record of delegate adapters by function (and self table) ----
    std::shared_ptr<LuaDelegate> FindDelegate(int functionRef, int selfRef = -1);
    void RecordDelegate(int functionRef, int selfRef, const std::shared_ptr<LuaDelegate>& adapter);

    // ---- host errors inside bridges ----
    // The host exception a bridge turned into a Lua error most recently; taking it clears it.
    std::exception_ptr TakeLastError() { return std::exchange(lastError_, nullptr); }
    void SetLastError(std::exception_ptr error) { lastError_ = std::move(error); }
    std::string LastErrorStack() const { return lastErrorStack_; }
    void SetLastErrorStack(std::string stack) { lastErrorStack_ = std::move(stack); }

    // Registry references of shared values (traceback, shared metamethods, object cache).
    int TracebackRef() const { return tracebackRef_; }
    int CacheRef() const { return cacheRef_; }
    // A thread of this state whose stack holds only the object cache, at index 1, and its
    // slot front (CacheSlots), at index 2: a look-up reads them there instead of pushing them
    // from the registry and removing them again.
    lua_State* CacheThread() const { return cacheThread_; }
    int EqRef() const { return eqRef_; }
    int ToStringRef() const { return toStringRef_; }
    int GcRef() const { return gcRef_; }
    int StaticMetaRef() const { return staticMetaRef_; }
    int IndexRef() const { return indexRef_; }
    int NewIndexRef() const { return newIndexRef_; }
    bool Closing() const { return closing_; }

    // Reference of a Lua-side table made by the base scripts ("Vector3", "Color" ...); -2 when missing.
    int ValueTypeRef(int kind) const { return kind >= 0 && kind < kValueTypeCount ? valueTypeRefs_[kind] : -2; }
    static constexpr int kValueTypeCount = 10;
    // Reference of an interned field name of the value types (a ValueTypes::Field), made with
    // the state.
    int FieldKeyRef(int field) const { return fieldKeyRefs_[field]; }
    static constexpr int kFieldKeyCount = 10;

private:
    static LuaState* GetUncached(lua_State* L);
    // One-entry cache of Get (main threads only).
    static inline lua_State* cachedL_ = nullptr;
    static inline LuaState* cachedState_ = nullptr;

    void OpenBase();
    ClassInfo& NewClass(TypeId type);
    void MakeClassTable(ClassInfo& cls);
    void BeginClassTable(ClassInfo& cls, TypeId baseType, void* (*upcast)(void*), const char* luaName);
    void DrainDeferred();

    lua_State* L_ = nullptr;
    std::shared_ptr<StateLink> link_;
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::vector<std::unique_ptr<ClassInfo>> statics_;
    std::vector<ClassInfo*> openClasses_;
    int moduleDepth_ = 0;
    std::vector<std::string> preloadNamespaces_;
    bool started_ = false;
    bool closing_ = false;
    int tracebackRef_ = -2, cacheRef_ = -2, eqRef_ = -2, toStringRef_ = -2, gcRef_ = -2;
    int staticMetaRef_ = -2, indexRef_ = -2, newIndexRef_ = -2, refIndexRef_ = -2;
    std::unordered_map<int, int> refCounts_;
    int valueTypeRefs_[kValueTypeCount];
    int fieldKeyRefs_[kFieldKeyCount];
    lua_State* cacheThread_ = nullptr;
    int cacheThreadRef_ = -2;
    std::exception_ptr lastError_;
    std::string lastErrorStack_;
    std::unordered_map<int, std::weak_ptr<LuaDelegate>> delegates_;
    std::unordered_map<long long, std::weak_ptr<LuaDelegate>> selfDelegates_;
    std::map<std::string, const Zemble::ComponentType*, std::less<>> componentTypes_;
};

namespace detail {
template <class T, class Base>
void* Upcast(void* p) {
    return static_cast<Base*>(static_cast<T*>(p));
}
} // namespace detail

} // namespace ZLua

#include "platform/lua/ObjectBox.h"

namespace ZLua {

template <class T, class Base>
void LuaState::BeginClass(const std::string& fullName, const char* luaName) {
    ClassInfo& cls = Class(TypeIdOf<T>());
    cls.kind = std::is_enum_v<T> ? ClassKind::Enum : ClassKind::Class;
    cls.engineObject = IsEngineObject<T>;
    cls.fullName = fullName;
    HostTypes::SetDisplayName(cls.type, fullName);
    // A bound component class names its engine type too, so scripts may add and find components
    // by the class they see as well as by the registered name.
    if constexpr (requires { typename T::ZembleSelf; }) {
        if constexpr (std::is_same_v<typename T::ZembleSelf, T>) componentTypes_[fullName] = &T::StaticType();
    }
    if constexpr (std::is_void_v<Base>) {
        BeginClassTable(cls, -1, nullptr, luaName);
    } else {
        static_assert(std::is_base_of_v<Base, T>, "the base type must be a base of the class");
        BeginClassTable(cls, TypeIdOf<Base>(), &detail::Upcast<T, Base>, luaName);
    }
}

template <class E>
void LuaState::BeginEnum(const std::string& fullName, const char* luaName) {
    static_assert(std::is_enum_v<E>);
    ClassInfo& cls = Class(TypeIdOf<E>());
    cls.kind = ClassKind::Enum;
    cls.fullName = fullName;
    HostTypes::SetDisplayName(cls.type, fullName);
    BeginClassTable(cls, -1, nullptr, luaName);
}

} // namespace ZLua
