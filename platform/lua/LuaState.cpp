/*
 * Creates one Lua state, fills it with the shared metamethods and tables of the bridge, builds a
 * Lua table for each host class, and runs chunks in it. The constructor calls OpenBase and then
 * the hook, while the base script runs only in Start. Registration works on the Lua stack: a Begin
 * call leaves a table on top, the Reg calls write into it, and the matching End call removes it,
 * so the calls must nest. Values held by the host are registry references counted by Ref and
 * Unref. Releases handed to DelayDispose wait in the shared link until Step or Collect drains
 * them.
 */
#include "platform/lua/LuaState.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/core/ScriptCallScope.h"
#include "platform/lua/BaseScripts.h"
#include "platform/lua/CacheSlots.h"
#include "platform/lua/HostObjects.h"
#include "platform/lua/LuaDebug.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaFileLoader.h"
#include "platform/lua/LuaInt64.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/Metamethods.h"
#include "platform/lua/NativeModules.h"
#include "platform/lua/ValueTypes.h"

namespace ZLua {

namespace {
// Only the address matters: as a light userdata key in the registry it cannot collide with the
// string keys or the luaL_ref numbers kept there.
char stateKey;
// The hook sits in a function-local static, so it is constructed on first use even when another
// unit sets it during its own static initialization.
LuaState::Hook& reRegisterHook() {
    static LuaState::Hook hook;
    return hook;
}
// The state constructed last. A second state replaces the first here, and Dispose clears the
// pointer only when it still names the state being closed.
LuaState* mainState = nullptr;

// "@lib/startup.lua": Lua's form for a chunk read from a file.
std::string ChunkName(const std::string& fileName) {
    std::string chunk(1, '@');
    chunk += LuaFileLoader::NormalizeName(fileName);
    return chunk;
}

// The instance __index and __newindex as Lua functions: a C function called as a metamethod
// keeps LuaJIT from compiling the script's loop, while a Lua metamethod that calls the C
// accessor is compiled around that call. They look in the class and its base as
// Metamethods::InstanceIndex and InstanceNewIndex do, and leave the rest (deeper bases, number
// keys, misses) to C; a missing or read-only member is raised at the script's line, as before.
// No loops: a loop here would be an inner loop of the script's own and stop it compiling.
// Accessors are called straight from the table look-up, so that no local names them in
// argument errors.
const char kInstanceAccess[] = R"(
local gettersKey, settersKey, baseKey, slowIndex, slowNewIndex = ...
local getmetatable, rawget, type, error = getmetatable, rawget, type, error
local function get(mt, o, k)
    local v = rawget(mt, k)
    if v ~= nil then return true, v end
    local getters = rawget(mt, gettersKey)
    if getters and rawget(getters, k) then
        local value = rawget(getters, k)(o, k)
        return true, value
    end
    return false
end
local function index(o, k)
    local mt = getmetatable(o)
    if type(k) ~= "number" and type(mt) == "table" then
        local found, v = get(mt, o, k)
        if found then return v end
        local base = rawget(mt, baseKey)
        if type(base) == "table" then
            found, v = get(base, o, k)
            if found then return v end
        end
    end
    local v = slowIndex(o, k)
    return v
end
local function set(mt, o, k, v)
    local setters = rawget(mt, settersKey)
    if setters and rawget(setters, k) then
        rawget(setters, k)(o, v, k)
        return true
    end
    return false
end
local function newindex(o, k, v)
    local mt = getmetatable(o)
    if type(k) ~= "number" and type(mt) == "table" then
        if set(mt, o, k, v) then return end
        local base = rawget(mt, baseKey)
        if type(base) == "table" and set(base, o, k, v) then return end
    end
    local message = slowNewIndex(o, k, v)
    if message then error(message, 2) end
end
return index, newindex
)";

// Pushes the instance __index, then __newindex.
void PushInstanceAccess(lua_State* L) {
    // The size leaves out the array's closing zero byte, which would otherwise reach the parser as
    // source. The "=" makes Lua show the chunk name as written.
    if (luaL_loadbuffer(L, kInstanceAccess, sizeof(kInstanceAccess) - 1, "=[host accessors]") != 0)
        throw LuaException(lua_tostring(L, -1));
    // The five pushes must keep the order in which the chunk unpacks its "...": getters key,
    // setters key, base key, slow index, slow newindex. The call replaces them with two results,
    // newindex on top.
    lua_pushlightuserdata(L, Metamethods::GettersKey());
    lua_pushlightuserdata(L, Metamethods::SettersKey());
    lua_pushlightuserdata(L, Metamethods::BaseKey());
    lua_pushcfunction(L, Metamethods::InstanceIndex);
    lua_pushcfunction(L, Metamethods::InstanceNewIndexMessage);
    lua_call(L, 5, 2);
}

// package.loaders entry that asks the installed file loader.
int LoaderSearcher(lua_State* L) {
    // Returns 1 with either the loader function or a message on the stack, and -1 with the compile
    // error on top, which Searcher then raises.
    std::string name = luaL_checkstring(L, 1);
    std::optional<std::string> bytes;
    {
        bytes = LuaFileLoader::Instance().ReadFile(name);
    }
    if (!bytes) {
        // A string result tells require that this searcher has nothing. It goes on to the next one
        // and adds the text to its final error if none succeeds.
        lua_pushfstring(L, "\n\tno file '%s' in the file loader", LuaFileLoader::NormalizeName(name).c_str());
        return 1;
    }
    std::string chunk = ChunkName(name);
    int status = luaL_loadbuffer(L, bytes->data(), bytes->size(), chunk.c_str());
    bytes.reset();
    chunk.clear();
    if (status != 0) {
        // Raised below, outside the scope of the strings.
        return -1;
    }
    return 1;
}

// lua_error can leave by a jump that skips C++ destructors. Raising here, after LoaderSearcher has
// returned, means its strings are already destroyed.
int Searcher(lua_State* L) {
    int r = LoaderSearcher(L);
    if (r < 0) return lua_error(L);
    return r;
}

// Takes what follows the last dot and cuts it at a generic marker: "A.B.List`1" gives "List`1" and
// then "List". A name without a dot or marker comes back whole.
std::string SimpleName(const std::string& fullName) {
    size_t dot = fullName.rfind('.');
    std::string name = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    size_t cut = name.find_first_of("`<");
    if (cut != std::string::npos) name.resize(cut);
    return name;
}

// Lazy lookup of preloaded classes in a module marked by AddPreLoad: ns.Key → require "ns.Key".
int PreloadIndex(lua_State* L) {
    const char* ns = lua_tostring(L, lua_upvalueindex(1));
    const char* key = lua_tostring(L, 2);
    // Returning no result makes the field read as nil, the ordinary outcome for a key that has no
    // text form.
    if (!ns || !key) return 0;
    std::string full = std::string(ns) + "." + key;
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    lua_getfield(L, -1, full.c_str());
    // Only names present in package.preload go on to require. Any other missing field stays nil
    // instead of starting a file search and raising a module error.
    if (lua_isnil(L, -1)) return 0;
    lua_getglobal(L, "require");
    lua_pushstring(L, full.c_str());
    full.clear();
    lua_call(L, 1, 1);
    return 1;
}
} // namespace

// The hook runs at the end of each later construction; states that already exist do not see it.
void LuaState::SetReRegisterHook(Hook hook) { reRegisterHook() = std::move(hook); }

LuaState* LuaState::Main() { return mainState; }

LuaState* LuaState::GetUncached(lua_State* L) {
    // All coroutines of a state share one registry, so the look-up works from any of them. A state
    // without the entry gives null.
    lua_pushlightuserdata(L, &stateKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* state = static_cast<LuaState*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    // Only main threads are cached: a collected coroutine's address may come back for a
    // coroutine of another state.
    if (state && state->L() == L) {
        cachedL_ = L;
        cachedState_ = state;
    }
    return state;
}

LuaState::LuaState() {
    // -2 is LUA_NOREF, which luaL_ref never hands out, so reading the registry with it gives nil.
    // The value type slots stay so until Start fills them.
    for (int& r : valueTypeRefs_) r = -2;
    for (int& r : fieldKeyRefs_) r = -2;
    L_ = luaL_newstate();
    if (!L_) throw LuaException("cannot create a Lua state");
    // Shared ownership lets the link outlive this object: a holder that releases a reference after
    // Dispose still finds a valid mutex and a null state.
    link_ = std::make_shared<StateLink>();
    link_->state = this;
    link_->mainThread = std::this_thread::get_id();
    mainState = this;
    // The new lua_State may have the address of one closed earlier, so the cached pair must not be
    // matched against it.
    cachedL_ = nullptr;
    OpenBase();
    // Runs last, when the registry references exist and classes can be registered. The base script
    // has not run yet at this point.
    if (reRegisterHook()) reRegisterHook()(*this);
}

LuaState::~LuaState() { Dispose(); }

void LuaState::OpenBase() {
    lua_State* L = L_;
    luaL_openlibs(L);
    lua_pushlightuserdata(L, &stateKey);
    lua_pushlightuserdata(L, this);
    lua_rawset(L, LUA_REGISTRYINDEX);

    lua_getglobal(L, "debug");
    lua_getfield(L, -1, "traceback");
    tracebackRef_ = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pop(L, 1);

    // Object cache: host object address → handle, weak in its values so Lua may collect.
    lua_newtable(L);
    lua_newtable(L);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    cacheRef_ = luaL_ref(L, LUA_REGISTRYINDEX);
    // A thread used purely as a fixed stack: index 1 holds the object cache and index 2 the value
    // from CacheSlots::PushNew, so the two moves must keep this order. The registry reference
    // keeps the thread from being collected.
    cacheThread_ = lua_newthread(L);
    cacheThreadRef_ = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_rawgeti(L, LUA_REGISTRYINDEX, cacheRef_);
    lua_xmove(L, cacheThread_, 1);
    CacheSlots::PushNew(L);
    lua_xmove(L, cacheThread_, 1);
    // The value types' field names, held so they stay interned and are pushed without hashing.
    for (int i = 0; i < kFieldKeyCount; ++i) {
        lua_pushstring(L, ValueTypes::FieldName(static_cast<ValueTypes::Field>(i)));
        fieldKeyRefs_[i] = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    // Maps a Lua value to its reference number. Ref looks values up here and Unref removes them;
    // its keys are strong.
    lua_newtable(L);
    refIndexRef_ = luaL_ref(L, LUA_REGISTRYINDEX);

    lua_pushcfunction(L, Metamethods::Eq);
    eqRef_ = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushcfunction(L, Metamethods::ToString);
    toStringRef_ = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushcfunction(L, Metamethods::Gc);
    gcRef_ = luaL_ref(L, LUA_REGISTRYINDEX);
    PushInstanceAccess(L);
    // PushInstanceAccess leaves newindex on top, so it is referenced first; swapping these two
    // lines would exchange reads and writes on every instance.
    newIndexRef_ = luaL_ref(L, LUA_REGISTRYINDEX);
    indexRef_ = luaL_ref(L, LUA_REGISTRYINDEX);

    // One metatable shared by all class tables; MakeClassTable attaches it, so reads and writes of
    // missing static members reach these two functions.
    lua_newtable(L);
    lua_pushcfunction(L, Metamethods::StaticIndex);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, Metamethods::StaticNewIndex);
    lua_setfield(L, -2, "__newindex");
    staticMetaRef_ = luaL_ref(L, LUA_REGISTRYINDEX);

    // Every require asks the file loader, right after package.preload.
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaders");
    int n = static_cast<int>(lua_objlen(L, -1));
    // Moves from the top down so that no entry is overwritten before it is copied. With four
    // loaders, 4 goes to 5, 3 to 4 and 2 to 3, which frees slot 2; slot 1, the preload searcher,
    // stays first.
    for (int i = n; i >= 2; --i) {
        lua_rawgeti(L, -1, i);
        lua_rawseti(L, -2, i + 1);
    }
    lua_pushcfunction(L, Searcher);
    lua_rawseti(L, -2, 2);
    lua_pop(L, 2);

    LuaInt64::Open(L);
    NativeModules::PreloadLpeg(L);
    LuaDebug::Open(L);
}

void LuaState::Start() {
    if (started_) return;
    // Set before the script runs, so a nested call returns at once, and a script that throws is
    // not run again by a later Start.
    started_ = true;
    DoString(BaseScripts::Source(), "@zlua/base.lua");
    // The position in this list is the index into valueTypeRefs_, so the order is part of the
    // contract with whoever reads those references.
    static const char* const names[kValueTypeCount] = {"Vector2", "Vector3", "Vector4", "Quaternion", "Color",
                                                       "Rect", "Bounds", "Ray", "RaycastHit", "Delegate"};
    for (int i = 0; i < kValueTypeCount; ++i) {
        lua_getglobal(L_, names[i]);
        // luaL_ref pops the table itself. Anything that is not a table is popped by hand and
        // recorded as -2, the same mark the constructor sets.
        valueTypeRefs_[i] = lua_istable(L_, -1) ? luaL_ref(L_, LUA_REGISTRYINDEX) : (lua_pop(L_, 1), -2);
    }
}

void LuaState::Dispose() {
    if (!L_) return;
    {
        // The link is cut first and under its lock. From here on DelayDispose drops references
        // instead of queuing them, and those already queued need no release because the whole
        // registry goes away.
        std::lock_guard lock(link_->mutex);
        link_->state = nullptr;
        link_->pending.clear();
    }
    // lua_close runs the remaining __gc metamethods, so the flag must be up before it, and L_ and
    // the class records stay in place until it has finished.
    closing_ = true;
    lua_State* L = L_;
    lua_close(L);
    L_ = nullptr;
    cacheThread_ = nullptr;
    if (cachedState_ == this) {
        cachedL_ = nullptr;
        cachedState_ = nullptr;
    }
    // A state created after this one remains the main state.
    if (mainState == this) mainState = nullptr;
    delegates_.clear();
    selfDelegates_.clear();
    refCounts_.clear();
    // The class tables point at these records through InfoKey, so they are freed only after
    // lua_close, when no Lua table can lead to them.
    classes_.clear();
    statics_.clear();
    lastError_ = nullptr;
}

void LuaState::DrainDeferred() {
    std::vector<int> pending;
    {
        std::lock_guard lock(link_->mutex);
        // Swapping the list out keeps the lock short: the Unref calls below work on Lua without
        // making threads in DelayDispose wait.
        pending.swap(link_->pending);
    }
    for (int r : pending) Unref(r);
}

void LuaState::Step() {
    if (!L_) return;
    // Draining first lets this step already treat the released values as garbage; Collect keeps
    // the same order.
    DrainDeferred();
    lua_gc(L_, LUA_GCSTEP, 0);
}

void LuaState::Collect() {
    if (!L_) return;
    DrainDeferred();
    lua_gc(L_, LUA_GCCOLLECT, 0);
}

// Passes the request straight to Lua and leaves deferred releases queued; after Dispose it gives
// 0.
int LuaState::GC(int what, int data) { return L_ ? lua_gc(L_, what, data) : 0; }

namespace {
// Runs the function on top of the stack under the traceback handler; LuaException on error.
void ProtectedRun(lua_State* L, LuaState& state, int status) {
    std::string error;
    if (status == 0) {
        // The function's own index becomes the handler's place. With the function at 3, the
        // handler is inserted at 3 and the function moves to 4; cutting back to base - 1, here 2,
        // removes the handler along with any message.
        int base = lua_gettop(L);
        lua_rawgeti(L, LUA_REGISTRYINDEX, state.TracebackRef());
        lua_insert(L, base);
        {
            Zemble::ScriptCallScope call;
            status = lua_pcall(L, 0, 0, base);
        }
        if (status != 0) {
            // The text is copied before lua_settop, since Lua guarantees the pointer only while
            // the value is on the stack. lua_isstring also accepts numbers; an error table or nil
            // gets the fixed text.
            error = lua_isstring(L, -1) ? lua_tostring(L, -1) : "error object is not a string";
            lua_settop(L, base - 1);
        } else {
            lua_settop(L, base - 1);
            return;
        }
    } else {
        // A failed load leaves its message where the function would have been, so just that one
        // value is removed.
        error = lua_isstring(L, -1) ? lua_tostring(L, -1) : "error loading chunk";
        lua_pop(L, 1);
    }
    // Thrown only after the stack is back to its height before the chunk was loaded, for load and
    // run errors alike.
    throw LuaException(error, state.TakeLastError());
}
} // namespace

// The chunk name goes to Lua unchanged, so the caller adds the "@" prefix itself, as Start does.
void LuaState::DoString(std::string_view chunk, const std::string& chunkName) {
    int status = luaL_loadbuffer(L_, chunk.data(), chunk.size(), chunkName.c_str());
    ProtectedRun(L_, *this, status);
}

// On success the compiled function stays on top of the stack, not yet run. On either failure the
// stack is as before and a LuaException is thrown.
void LuaState::LoadFileChunk(const std::string& fileName) {
    std::optional<std::string> bytes = LuaFileLoader::Instance().ReadFile(fileName);
    if (!bytes) throw LuaException("cannot open " + fileName);
    std::string chunk = ChunkName(fileName);
    if (luaL_loadbuffer(L_, bytes->data(), bytes->size(), chunk.c_str()) != 0) {
        std::string error = lua_tostring(L_, -1);
        lua_pop(L_, 1);
        throw LuaException(error);
    }
}

void LuaState::DoFile(const std::string& fileName) {
    LoadFileChunk(fileName);
    // Status 0 states that a loaded function is on top, because LoadFileChunk has already thrown
    // for every other case.
    ProtectedRun(L_, *this, 0);
}

namespace {
// Walks a dotted path from the globals; leaves the parent table and the last name.
bool PushParent(lua_State* L, const std::string& path, std::string& last, bool create) {
    // One table is on the stack throughout. For "a.b.c" the globals are replaced by a, then by
    // a.b, and last becomes "c". A false result leaves nothing behind.
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    size_t start = 0;
    for (;;) {
        size_t dot = path.find('.', start);
        if (dot == std::string::npos) {
            last = path.substr(start);
            return true;
        }
        std::string part = path.substr(start, dot - start);
        // This read honours metamethods, so a path through a namespace marked by AddPreLoad can
        // load a preloaded class on the way.
        lua_getfield(L, -1, part.c_str());
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            if (!create) {
                lua_pop(L, 1);
                return false;
            }
            // With create set, a value in the way that is not a table is replaced as well as a
            // missing one. The copy is consumed by lua_setfield, and the new table stays as the
            // next parent.
            lua_newtable(L);
            lua_pushvalue(L, -1);
            lua_setfield(L, -3, part.c_str());
        }
        lua_remove(L, -2);
        start = dot + 1;
    }
}
} // namespace

// Leaves exactly one value in every case: a path broken by a value that is not a table gives nil,
// the same as a missing last field.
void LuaState::PushGlobal(const std::string& name) {
    std::string last;
    if (!PushParent(L_, name, last, false)) {
        lua_pushnil(L_);
        return;
    }
    lua_getfield(L_, -1, last.c_str());
    lua_remove(L_, -2);
}

bool LuaState::HasGlobal(const std::string& name) {
    PushGlobal(name);
    bool has = !lua_isnil(L_, -1);
    lua_pop(L_, 1);
    return has;
}

// Expects a parameter called name in the function using it. PushParent cannot return false with
// create set, so its result is not tested. PUSH must push one value, which leaves the parent at -2
// for lua_setfield.
#define ZLUA_SET_GLOBAL(PUSH)                      \
    std::string last;                              \
    PushParent(L_, name, last, true);              \
    PUSH;                                          \
    lua_setfield(L_, -2, last.c_str());            \
    lua_pop(L_, 1)

void LuaState::SetGlobal(const std::string& name, bool value) { ZLUA_SET_GLOBAL(lua_pushboolean(L_, value)); }
void LuaState::SetGlobal(const std::string& name, double value) { ZLUA_SET_GLOBAL(lua_pushnumber(L_, value)); }
void LuaState::SetGlobal(const std::string& name, std::string_view value) {
    ZLUA_SET_GLOBAL(lua_pushlstring(L_, value.data(), value.size()));
}
void LuaState::SetGlobal(const std::string& name, lua_CFunction value) { ZLUA_SET_GLOBAL(lua_pushcfunction(L_, value)); }
#undef ZLUA_SET_GLOBAL

std::shared_ptr<LuaFunction> LuaState::GetFunction(const std::string& name, bool logMissing) {
    PushGlobal(name);
    // Only a real function counts; a table with a __call metamethod is reported as missing.
    if (!lua_isfunction(L_, -1)) {
        lua_pop(L_, 1);
        if (logMissing) LuaDebug::LogError("Lua function " + name + " not exists");
        return nullptr;
    }
    auto fn = std::make_shared<LuaFunction>(L_, -1);
    lua_pop(L_, 1);
    return fn;
}

std::shared_ptr<LuaTable> LuaState::GetTable(const std::string& name, bool logMissing) {
    PushGlobal(name);
    if (!lua_istable(L_, -1)) {
        lua_pop(L_, 1);
        if (logMissing) LuaDebug::LogError("Lua table " + name + " not exists");
        return nullptr;
    }
    auto table = std::make_shared<LuaTable>(L_, -1);
    lua_pop(L_, 1);
    return table;
}

// ---- registration ----

void LuaState::BeginModule(const char* name) {
    // A null name opens the globals table and may come at depth zero. It still pushes one table
    // and counts one level, so it needs its own EndModule.
    if (!name) {
        lua_pushvalue(L_, LUA_GLOBALSINDEX);
        ++moduleDepth_;
        return;
    }
    if (moduleDepth_ == 0) throw LuaException("must call BeginModule first");
    // The raw read avoids the __index set by AddPreLoad; registering a module must not load a
    // preloaded class of the same name.
    lua_pushstring(L_, name);
    lua_rawget(L_, -2);
    if (lua_isnil(L_, -1)) {
        lua_pop(L_, 1);
        lua_newtable(L_);
        lua_pushstring(L_, name);
        lua_pushvalue(L_, -2);
        // The stack is parent, new table, name, copy, so -4 is the parent. The new table remains
        // on top as the open module.
        lua_rawset(L_, -4);
    } else if (!lua_istable(L_, -1)) {
        // The value is removed before the throw and the depth has not been raised yet, so the
        // enclosing module is still open and balanced.
        lua_pop(L_, 1);
        throw LuaException(std::string("create table ") + name + " fail");
    }
    ++moduleDepth_;
}

void LuaState::EndModule() {
    if (moduleDepth_ == 0) throw LuaException("EndModule without BeginModule");
    // Pops whatever is on top, so any class opened inside the module must already have been closed
    // by EndClass.
    lua_pop(L_, 1);
    --moduleDepth_;
}

ClassInfo& LuaState::NewClass(TypeId type) {
    if (type < 0) throw LuaException("unknown host type");
    // Type numbers index the vector directly: type 7 with three entries grows it to eight, leaving
    // the gaps null. The records are held by unique_ptr and keep their address when it grows,
    // which base links and InfoKey entries depend on.
    if (type >= static_cast<TypeId>(classes_.size())) classes_.resize(static_cast<size_t>(type) + 1);
    auto& slot = classes_[static_cast<size_t>(type)];
    if (!slot) {
        slot = std::make_unique<ClassInfo>();
        slot->type = type;
        slot->fullName = HostTypes::DisplayName(type);
        slot->luaName = SimpleName(slot->fullName);
        MakeClassTable(*slot);
    }
    return *slot;
}

void LuaState::MakeClassTable(ClassInfo& cls) {
    // The table exists from the first mention on, so a derived class can link to a base that
    // registers later, and an unregistered type still crosses as an opaque handle.
    lua_newtable(L_);
    // The table plays two parts: it is the metatable of the class's instances, and it holds the
    // static members under its own metatable. Raw writes keep that second role from interfering.
    lua_pushliteral(L_, "__index");
    lua_rawgeti(L_, LUA_REGISTRYINDEX, indexRef_);
    lua_rawset(L_, -3);
    lua_pushliteral(L_, "__newindex");
    lua_rawgeti(L_, LUA_REGISTRYINDEX, newIndexRef_);
    lua_rawset(L_, -3);
    lua_pushliteral(L_, "__gc");
    lua_rawgeti(L_, LUA_REGISTRYINDEX, gcRef_);
    lua_rawset(L_, -3);
    lua_pushliteral(L_, "__tostring");
    lua_rawgeti(L_, LUA_REGISTRYINDEX, toStringRef_);
    lua_rawset(L_, -3);
    // Both accessor tables are made up front, because RegVar and RegConstant write into them
    // without checking. Light userdata keys keep them apart from any member name.
    lua_pushlightuserdata(L_, Metamethods::GettersKey());
    lua_newtable(L_);
    lua_rawset(L_, -3);
    lua_pushlightuserdata(L_, Metamethods::SettersKey());
    lua_newtable(L_);
    lua_rawset(L_, -3);
    lua_pushlightuserdata(L_, Metamethods::InfoKey());
    lua_pushlightuserdata(L_, &cls);
    lua_rawset(L_, -3);
    lua_rawgeti(L_, LUA_REGISTRYINDEX, staticMetaRef_);
    lua_setmetatable(L_, -2);
    // luaL_ref takes the table off, so the stack ends as it began and other code reaches the table
    // by this reference.
    cls.tableRef = luaL_ref(L_, LUA_REGISTRYINDEX);
}

// Open classes form a stack; the innermost one is current.
ClassInfo& LuaState::CurrentClass() {
    if (openClasses_.empty()) throw LuaException("no class table is open");
    return *openClasses_.back();
}

int LuaState::GetMetaReference(TypeId type) {
    ClassInfo* cls = FindClass(type);
    return cls ? cls->tableRef : LUA_NOREF;
}

const Zemble::ComponentType* LuaState::BoundComponentType(std::string_view fullName) const {
    auto it = componentTypes_.find(fullName);
    return it == componentTypes_.end() ? nullptr : it->second;
}

// Leaves the class table on the stack above its module and records the class as open; EndClass
// relies on exactly that layout.
void LuaState::BeginClassTable(ClassInfo& cls, TypeId baseType, void* (*upcast)(void*), const char* luaName) {
    if (moduleDepth_ == 0) throw LuaException("must call BeginModule first");
    cls.luaName = luaName ? luaName : SimpleName(cls.fullName);
    cls.registered = true;
    if (!cls.kindKnown) HostObjects::InitKind(*this, cls, cls.kind, cls.engineObject);
    else if (cls.engineObject) HostObjects::InitKind(*this, cls, cls.kind, true);
    PushClassTable(cls);
    if (baseType >= 0) {
        ClassInfo& base = Class(baseType);
        cls.base = &base;
        cls.upcast = upcast;
        // The Lua accessors follow this entry to the base's members. The base table is linked, not
        // copied, so members registered on the base later are found too.
        lua_pushlightuserdata(L_, Metamethods::BaseKey());
        PushClassTable(base);
        lua_rawset(L_, -3);
    }
    // This entry also marks the table as belonging to a class; the test below uses it to tell
    // class tables from plain module tables.
    lua_pushliteral(L_, ".name");
    lua_pushstring(L_, cls.fullName.c_str());
    lua_rawset(L_, -3);
    // A plain table already under the name (a module opened before the class) joins the class;
    // another class's table does not (it keeps its members, the name passes to this class).
    lua_pushstring(L_, cls.luaName.c_str());
    lua_rawget(L_, -3);
    bool otherClass = false;
    // At this point -1 is the value already in the module and -2 is the new class table. They are
    // equal when the same class is opened a second time, and then nothing needs copying.
    if (lua_istable(L_, -1) && !lua_rawequal(L_, -1, -2)) {
        lua_pushliteral(L_, ".name");
        lua_rawget(L_, -2);
        otherClass = !lua_isnil(L_, -1);
        lua_pop(L_, 1);
    }
    if (!otherClass && lua_istable(L_, -1) && !lua_rawequal(L_, -1, -2)) {
        lua_pushnil(L_);
        while (lua_next(L_, -2) != 0) {
            // lua_next needs the key again, so it is duplicated below the value. The stack is then
            // class, old table, key, key, value: lua_rawset writes to -5 and leaves one key for
            // the next round.
            lua_pushvalue(L_, -2);
            lua_insert(L_, -2);
            lua_rawset(L_, -5);
        }
    }
    lua_pop(L_, 1);
    openClasses_.push_back(&cls);
}

void LuaState::BeginStaticLibrary(const std::string& fullName, const char* luaName) {
    if (moduleDepth_ == 0) throw LuaException("must call BeginModule first");
    // A static library has no host type; one table per full name.
    ClassInfo* cls = nullptr;
    // Opening the same full name again finds the earlier record, so later registrations add to the
    // same table.
    for (auto& s : statics_) {
        if (s->fullName == fullName) cls = s.get();
    }
    if (!cls) {
        statics_.push_back(std::make_unique<ClassInfo>());
        cls = statics_.back().get();
        cls->kind = ClassKind::StaticLibrary;
        // Marks the kind as settled, so BeginClassTable does not have InitKind work it out for
        // something without a host type.
        cls->kindKnown = true;
        cls->fullName = fullName;
        MakeClassTable(*cls);
        // No instances: the standard instance metamethods have nothing to serve.
        PushClassTable(*cls);
        for (const char* name : {"__index", "__newindex", "__gc", "__tostring"}) {
            lua_pushstring(L_, name);
            lua_pushnil(L_);
            lua_rawset(L_, -3);
        }
        lua_pop(L_, 1);
    }
    BeginClassTable(*cls, -1, nullptr, luaName);
}

void LuaState::EndClass() {
    if (openClasses_.empty()) throw LuaException("EndClass without BeginClass");
    ClassInfo& cls = *openClasses_.back();
    // Stack: module, class table.
    lua_pushstring(L_, cls.luaName.c_str());
    lua_pushvalue(L_, -2);
    lua_rawset(L_, -4);
    lua_pop(L_, 1);
    openClasses_.pop_back();
}

namespace {
// The registry field of the weak table of registered functions and their names (read by the
// argument errors).
constexpr const char* kFunctionNamesKey = "zlua.functionNames";
} // namespace

void LuaState::RegFunction(const char* name, lua_CFunction fn) {
    // The name comparison applies only inside an open engine class; elsewhere an __eq is
    // registered like any other function.
    if (!openClasses_.empty() && openClasses_.back()->engineObject && std::strcmp(name, "__eq") == 0) {
        // Engine classes keep the one shared __eq (same rule as a class-specific one).
        lua_pushliteral(L_, "__eq");
        lua_rawgeti(L_, LUA_REGISTRYINDEX, eqRef_);
        lua_rawset(L_, -3);
        return;
    }
    lua_pushstring(L_, name);
    lua_pushcfunction(L_, fn);
    // Argument errors name the function by this when the call site cannot (pcall, tail calls).
    lua_getfield(L_, LUA_REGISTRYINDEX, kFunctionNamesKey);
    if (!lua_istable(L_, -1)) {
        lua_pop(L_, 1);
        lua_newtable(L_);
        // The names table is made on first use. Its weak keys let a function be collected although
        // it is listed here.
        lua_createtable(L_, 0, 1);
        lua_pushliteral(L_, "k");
        lua_setfield(L_, -2, "__mode");
        lua_setmetatable(L_, -2);
        lua_pushvalue(L_, -1);
        lua_setfield(L_, LUA_REGISTRYINDEX, kFunctionNamesKey);
    }
    // The function sits just below the names table, so it is copied as the key. The name and
    // original function stay underneath for the final lua_rawset into the open table.
    lua_pushvalue(L_, -2);
    lua_pushstring(L_, name);
    lua_rawset(L_, -3);
    lua_pop(L_, 1);
    lua_rawset(L_, -3);
}

// Either accessor may be null; without a setter the member is read-only. A getter is called with
// the object and key, a setter with the object, the value and then the key.
void LuaState::RegVar(const char* name, lua_CFunction getter, lua_CFunction setter) {
    if (getter) {
        lua_pushlightuserdata(L_, Metamethods::GettersKey());
        lua_rawget(L_, -2);
        lua_pushstring(L_, name);
        lua_pushcfunction(L_, getter);
        lua_rawset(L_, -3);
        lua_pop(L_, 1);
    }
    if (setter) {
        lua_pushlightuserdata(L_, Metamethods::SettersKey());
        lua_rawget(L_, -2);
        lua_pushstring(L_, name);
        lua_pushcfunction(L_, setter);
        lua_rawset(L_, -3);
        lua_pop(L_, 1);
    }
}

namespace {
// Serves as a getter that ignores its arguments and gives the value captured at registration.
int ReturnUpvalue(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    return 1;
}
} // namespace

// A constant is stored as a getter instead of a plain field, so it is read by the same path as a
// variable, and no setter exists for it.
void LuaState::RegConstant(const char* name, double value) {
    lua_pushlightuserdata(L_, Metamethods::GettersKey());
    lua_rawget(L_, -2);
    lua_pushstring(L_, name);
    lua_pushnumber(L_, value);
    lua_pushcclosure(L_, ReturnUpvalue, 1);
    lua_rawset(L_, -3);
    lua_pop(L_, 1);
}

void LuaState::RegEnumValue(const char* name, int64_t value) {
    // Throws when no class is open, before anything is pushed.
    ClassInfo& cls = CurrentClass();
    lua_pushlightuserdata(L_, Metamethods::NamesKey());
    lua_rawget(L_, -2);
    if (!lua_istable(L_, -1)) {
        lua_pop(L_, 1);
        lua_newtable(L_);
        lua_pushlightuserdata(L_, Metamethods::NamesKey());
        lua_pushvalue(L_, -2);
        lua_rawset(L_, -4);
    }
    lua_pushnumber(L_, static_cast<lua_Number>(value));
    lua_rawget(L_, -2);
    bool named = !lua_isnil(L_, -1);
    lua_pop(L_, 1);
    // The first name registered for a number is kept. With A = 1 and then B = 1, both can be read
    // as members, but the names table gives "A" for 1.
    if (!named) {
        lua_pushnumber(L_, static_cast<lua_Number>(value));
        lua_pushstring(L_, name);
        lua_rawset(L_, -3);
    }
    lua_pop(L_, 1);
    lua_pushlightuserdata(L_, Metamethods::GettersKey());
    lua_rawget(L_, -2);
    lua_pushstring(L_, name);
    // The enum value is pushed once, at registration, and captured; each later read returns that
    // same Lua value.
    HostObjects::PushEnumValue(L_, cls, value);
    lua_pushcclosure(L_, ReturnUpvalue, 1);
    lua_rawset(L_, -3);
    lua_pop(L_, 1);
}

// ---- preload and late registration ----

void LuaState::BeginPreLoad() {
    // package and package.preload both stay on the stack until EndPreLoad pops them; AddPreLoad
    // writes into the one on top.
    lua_getglobal(L_, "package");
    lua_getfield(L_, -1, "preload");
    preloadNamespaces_.clear();
}

void LuaState::AddPreLoad(const char* key, lua_CFunction opener, TypeId type) {
    ClassInfo& cls = Class(type);
    // A class is entered once per state, however many times it is listed.
    if (cls.preloaded) return;
    cls.preloaded = true;
    lua_pushstring(L_, key);
    lua_pushcfunction(L_, opener);
    lua_rawset(L_, -3);
    std::string ns(key);
    size_t dot = ns.rfind('.');
    // Keeps the part before the last dot: "A.B.C" gives "A.B". A key without a dot has no
    // namespace table to mark, and its opener is reached through require alone.
    ns = dot == std::string::npos ? std::string() : ns.substr(0, dot);
    if (ns.empty() || std::find(preloadNamespaces_.begin(), preloadNamespaces_.end(), ns) != preloadNamespaces_.end()) return;
    preloadNamespaces_.push_back(ns);
    PushGlobal(ns);
    // lua_getmetatable pushes only when there is a metatable. A table without one gets the lazy
    // look-up; a table that has one keeps it, and the branch below pops it. A namespace that does
    // not exist is left alone.
    if (lua_istable(L_, -1) && !lua_getmetatable(L_, -1)) {
        lua_newtable(L_);
        lua_pushstring(L_, ns.c_str());
        lua_pushcclosure(L_, PreloadIndex, 1);
        lua_setfield(L_, -2, "__index");
        lua_setmetatable(L_, -2);
    } else if (lua_istable(L_, -1)) {
        lua_pop(L_, 1);
    }
    lua_pop(L_, 1);
}

void LuaState::EndPreLoad() {
    lua_pop(L_, 2);
    preloadNamespaces_.clear();
}

void LuaState::BeginPreModule(const char* name) {
    // Starts at the globals whatever modules are open, so no BeginModule is needed first. The walk
    // ends with a single table on the stack, the last part of the path, and missing parts are
    // created.
    lua_pushvalue(L_, LUA_GLOBALSINDEX);
    std::string path(name);
    size_t start = 0;
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        lua_pushstring(L_, part.c_str());
        // Unlike PushParent this reads raw, so opening a namespace does not trigger its preload
        // look-up.
        lua_rawget(L_, -2);
        if (lua_isnil(L_, -1)) {
            lua_pop(L_, 1);
            lua_newtable(L_);
            lua_pushstring(L_, part.c_str());
            lua_pushvalue(L_, -2);
            lua_rawset(L_, -4);
        } else if (!lua_istable(L_, -1)) {
            // Removes the value and its parent, which restores the stack height from before the
            // call.
            lua_pop(L_, 2);
            throw LuaException("create table " + std::string(name) + " fail");
        }
        lua_remove(L_, -2);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    ++moduleDepth_;
}

void LuaState::EndPreModule(lua_State* L, int reference) {
    // The module table is popped from the main thread, while the result is pushed on L, which can
    // be a coroutine that triggered the load.
    lua_pop(L_, 1);
    --moduleDepth_;
    lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
}

// ---- references ----

int LuaState::Ref(int index) {
    // One reference number per Lua value: the same function handed over twice gets the same
    // number (delegates compare by it); a count says how many holders share it.
    if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(L_) + index + 1;
    // The index is absolute by now, since the pushes below would shift a relative one: with five
    // values, -1 has become 5. Pseudo-indexes are left as they are.
    lua_rawgeti(L_, LUA_REGISTRYINDEX, refIndexRef_);
    lua_pushvalue(L_, index);
    lua_rawget(L_, -2);
    if (lua_isnumber(L_, -1)) {
        int r = static_cast<int>(lua_tointeger(L_, -1));
        lua_pop(L_, 2);
        // No second registry slot is taken; each holder must call Unref once.
        ++refCounts_[r];
        return r;
    }
    lua_pop(L_, 1);
    lua_pushvalue(L_, index);
    int r = luaL_ref(L_, LUA_REGISTRYINDEX);
    lua_pushvalue(L_, index);
    lua_pushinteger(L_, r);
    lua_rawset(L_, -3);
    lua_pop(L_, 1);
    refCounts_[r] = 1;
    return r;
}

void LuaState::Unref(int reference) {
    // Zero and the negative marks LUA_REFNIL and LUA_NOREF are ignored, as is every call after
    // Dispose. Numbers unknown to refCounts_, such as those OpenBase took directly, are left alone
    // too.
    if (!L_ || reference <= 0) return;
    auto it = refCounts_.find(reference);
    if (it == refCounts_.end()) return;
    if (--it->second > 0) return;
    refCounts_.erase(it);
    // The index entry goes before the slot is freed. luaL_ref may reuse the number for another
    // value, and a stale entry would then make Ref return it for the wrong one.
    lua_rawgeti(L_, LUA_REGISTRYINDEX, refIndexRef_);
    lua_rawgeti(L_, LUA_REGISTRYINDEX, reference);
    lua_pushnil(L_);
    lua_rawset(L_, -3);
    lua_pop(L_, 1);
    luaL_unref(L_, LUA_REGISTRYINDEX, reference);
}

void LuaState::DelayDispose(const std::shared_ptr<StateLink>& link, int reference) {
    if (!link || reference <= 0) return;
    // Touches only the link and never Lua, so it can run on a thread that does not own the state.
    // The value stays referenced until DrainDeferred runs, and a disposed state drops the request.
    std::lock_guard lock(link->mutex);
    if (link->state) link->pending.push_back(reference);
}

// ---- weak record of delegate adapters ----

namespace {
long long PairKey(int functionRef, int selfRef) {
    // The function fills the upper 32 bits and self the lower: 3 and 5 give 12884901893. The
    // unsigned cast keeps a negative self from spreading its sign into the upper half.
    return (static_cast<long long>(functionRef) << 32) | static_cast<unsigned int>(selfRef);
}
} // namespace

std::shared_ptr<LuaDelegate> LuaState::FindDelegate(int functionRef, int selfRef) {
    if (functionRef <= 0) return nullptr;
    // A negative selfRef means a function without a bound self, kept in its own map under the
    // plain reference.
    if (selfRef < 0) {
        auto it = delegates_.find(functionRef);
        if (it == delegates_.end()) return nullptr;
        auto adapter = it->second.lock();
        // The maps hold weak pointers, so an adapter that has died is noticed here and its entry
        // removed, and the caller gets null as for one never recorded.
        if (!adapter) delegates_.erase(it);
        return adapter;
    }
    auto it = selfDelegates_.find(PairKey(functionRef, selfRef));
    if (it == selfDelegates_.end()) return nullptr;
    auto adapter = it->second.lock();
    if (!adapter) selfDelegates_.erase(it);
    return adapter;
}

void LuaState::RecordDelegate(int functionRef, int selfRef, const std::shared_ptr<LuaDelegate>& adapter) {
    // Recording does not extend the adapter's life, and a new adapter for the same function and
    // self replaces the previous entry.
    if (functionRef <= 0 || !adapter) return;
    if (selfRef < 0) delegates_[functionRef] = adapter;
    else selfDelegates_[PairKey(functionRef, selfRef)] = adapter;
}

} // namespace ZLua
