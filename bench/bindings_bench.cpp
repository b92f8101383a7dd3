// The binding registry and one binding bridge against hand-written Lua C API code doing the
// same work, timed in the same run. Aims: LuaBinder::Bind of a fresh state within 3x a raw
// lua_pushcfunction/lua_setfield loop of as many members, and under 5 ms ("bind_ms"); the
// AssetID.BundleName setter with its write-back within 2x a raw C function ("ratio").
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/assets/AssetID.h"
#include "platform/engine/base/Debug.h"
#include "platform/lua/Bind.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/Metamethods.h"
#include "platform/lua/ObjectBox.h"
#include "scripting/registry/DelegateFactory.h"
#include "scripting/registry/LuaBinder.h"
#include "scripting/bindings/DownloadBufferMgrWrap.h"
#include "scripting/bindings/DownloadHandlerBundleWrap.h"
#include "scripting/bindings/EditorResourceMgrWrap.h"
#include "scripting/bindings/EncryptMgrWrap.h"
#include "scripting/bindings/EventDispatcherWrap.h"
#include "scripting/bindings/GameRootWrap.h"
#include "scripting/bindings/LuaConsoleWrap.h"
#include "scripting/bindings/LuaDynamicAtlasWrap.h"
#include "scripting/bindings/LuaTracertToolWrap.h"
#include "scripting/bindings/LuaUInt64Wrap.h"
#include "scripting/bindings/MD52Wrap.h"
#include "scripting/bindings/MD5Wrap.h"
#include "scripting/bindings/RuntimeAssetHelperWrap.h"
#include "scripting/bindings/RuntimeAssetHelper_WriteHandleWrap.h"
#include "scripting/bindings/ServerGeoIndicatorWrap.h"
#include "scripting/bindings/Takrel_AssetBundleFileInfoWrap.h"
#include "scripting/bindings/Takrel_AssetIDWrap.h"
#include "scripting/bindings/Takrel_AudioDummyControllerWrap.h"
#include "scripting/bindings/Takrel_AudioItemWrap.h"
#include "scripting/bindings/Takrel_AudioSequenceControllerWrap.h"
#include "scripting/bindings/Takrel_AudioSingleControllerWrap.h"
#include "scripting/bindings/Takrel_AudioSourcePoolWrap.h"
#include "scripting/bindings/Takrel_InstantiateQueueWrap.h"
#include "scripting/bindings/Takrel_SchedulerWrap.h"
#include "scripting/bindings/Takrel_SignalHandleWrap.h"
#include "scripting/bindings/Takrel_Singleton_Takrel_TexturePoolWrap.h"
#include "scripting/bindings/Takrel_StreamingAssetsWrap.h"
#include "scripting/bindings/Takrel_TexturePoolWrap.h"
#include "scripting/bindings/UtilGrentWrap.h"
#include "scripting/bindings/Vesk_Rendering_SRP_Modules_NetClientWrap.h"
#include "scripting/bindings/ZipUtilsWrap.h"
#include "Median.h"

// Naming every binding class keeps its self-registration in the program (the bindings library
// is not linked whole here); external linkage keeps the names from being dropped.
extern const void* const kBindingsKept[];
const void* const kBindingsKept[] = {
    reinterpret_cast<const void*>(&DownloadBufferMgrWrap::Register),
    reinterpret_cast<const void*>(&DownloadHandlerBundleWrap::Register),
    reinterpret_cast<const void*>(&EditorResourceMgrWrap::Register),
    reinterpret_cast<const void*>(&EncryptMgrWrap::Register),
    reinterpret_cast<const void*>(&EventDispatcherWrap::Register),
    reinterpret_cast<const void*>(&GameRootWrap::Register),
    reinterpret_cast<const void*>(&LuaConsoleWrap::Register),
    reinterpret_cast<const void*>(&LuaDynamicAtlasWrap::Register),
    reinterpret_cast<const void*>(&LuaTracertToolWrap::Register),
    reinterpret_cast<const void*>(&LuaUInt64Wrap::Register),
    reinterpret_cast<const void*>(&MD52Wrap::Register),
    reinterpret_cast<const void*>(&MD5Wrap::Register),
    reinterpret_cast<const void*>(&RuntimeAssetHelperWrap::Register),
    reinterpret_cast<const void*>(&RuntimeAssetHelper_WriteHandleWrap::Register),
    reinterpret_cast<const void*>(&ServerGeoIndicatorWrap::Register),
    reinterpret_cast<const void*>(&Takrel_AssetBundleFileInfoWrap::Register),
    reinterpret_cast<const void*>(&Takrel_AssetIDWrap::Register),
    reinterpret_cast<const void*>(&Takrel_AudioDummyControllerWrap::Register),
    reinterpret_cast<const void*>(&Takrel_AudioItemWrap::Register),
    reinterpret_cast<const void*>(&Takrel_AudioSequenceControllerWrap::Register),
    reinterpret_cast<const void*>(&Takrel_AudioSingleControllerWrap::Register),
    reinterpret_cast<const void*>(&Takrel_AudioSourcePoolWrap::Register),
    reinterpret_cast<const void*>(&Takrel_InstantiateQueueWrap::Register),
    reinterpret_cast<const void*>(&Takrel_SchedulerWrap::Register),
    reinterpret_cast<const void*>(&Takrel_SignalHandleWrap::Register),
    reinterpret_cast<const void*>(&Takrel_Singleton_Takrel_TexturePoolWrap::Register),
    reinterpret_cast<const void*>(&Takrel_StreamingAssetsWrap::Register),
    reinterpret_cast<const void*>(&Takrel_TexturePoolWrap::Register),
    reinterpret_cast<const void*>(&UtilGrentWrap::Register),
    reinterpret_cast<const void*>(&Vesk_Rendering_SRP_Modules_NetClientWrap::Register),
    reinterpret_cast<const void*>(&ZipUtilsWrap::Register),
};

namespace {

// Functions and variables reachable from the globals (each table once).
int CountMembers(lua_State* L, int index, std::set<const void*>& seen) {
    if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(L) + index + 1;
    if (!seen.insert(lua_topointer(L, index)).second) return 0;
    int n = 0;
    lua_pushnil(L);
    while (lua_next(L, index)) {
        if (lua_isfunction(L, -1)) ++n;
        else if (lua_istable(L, -1)) n += CountMembers(L, -1, seen);
        lua_pop(L, 1);
    }
    for (void* key : {ZLua::Metamethods::GettersKey(), ZLua::Metamethods::SettersKey()}) {
        lua_pushlightuserdata(L, key);
        lua_rawget(L, index);
        if (lua_istable(L, -1)) {
            lua_pushnil(L);
            while (lua_next(L, -2)) {
                ++n;
                lua_pop(L, 1);
            }
        }
        lua_pop(L, 1);
    }
    return n;
}

int Nothing(lua_State*) { return 0; }

double Millis(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_Bind_Ratio(benchmark::State& state) {
    Zemble::Debug::SetConsoleEnabled(false);
    Takrel::DelegateFactory::Init();
    std::vector<double> bindRounds, rawRounds;
    int members = 0;
    for (auto _ : state) {
        {
            auto lua = std::make_unique<ZLua::LuaState>();
            auto start = std::chrono::steady_clock::now();
            Takrel::LuaBinder::Bind(*lua);
            bindRounds.push_back(Millis(start));
            std::set<const void*> seen;
            lua_pushvalue(lua->L(), LUA_GLOBALSINDEX);
            members = CountMembers(lua->L(), -1, seen);
            lua_pop(lua->L(), 1);
            lua->Dispose();
        }
        {
            std::vector<std::string> names;
            for (int i = 0; i < members; ++i) names.push_back("m" + std::to_string(i));
            lua_State* L = luaL_newstate();
            auto start = std::chrono::steady_clock::now();
            lua_newtable(L);
            for (const std::string& name : names) {
                lua_pushcfunction(L, &Nothing);
                lua_setfield(L, -2, name.c_str());
            }
            lua_setglobal(L, "raw");
            rawRounds.push_back(Millis(start));
            lua_close(L);
        }
    }
    const double medianBind = Median(bindRounds);
    const double medianRaw = Median(rawRounds);
    state.counters["bind_ms"] = medianBind;
    state.counters["raw_ms"] = medianRaw;
    state.counters["members"] = members;
    state.counters["ratio"] = medianRaw > 0 ? medianBind / medianRaw : 0;
}

// The hand-written setter: the same field on the same boxed copy.
int RawSetBundleName(lua_State* L) {
    auto* box = ZLua::LuaStack::ToBox(L, 1);
    if (!box) return luaL_error(L, "AssetID expected");
    size_t n = 0;
    const char* s = lua_tolstring(L, 2, &n);
    static_cast<Takrel::AssetID*>(box->pointer)->SetBundleName(s ? std::optional<std::string>(std::string(s, n)) : std::nullopt);
    return 0;
}

struct SetterFixture {
    std::unique_ptr<ZLua::LuaState> lua = std::make_unique<ZLua::LuaState>();
    SetterFixture() {
        Zemble::Debug::SetConsoleEnabled(false);
        lua->Start();
        Takrel::LuaBinder::Bind(*lua);
        lua_pushcfunction(lua->L(), &RawSetBundleName);
        lua_setglobal(lua->L(), "RawSetBundleName");
        lua->DoString(R"(
            function Setter(n) local id = AssetID.New('a', 'b') for i = 1, n do id.BundleName = 'x' end end
            function RawSetter(n) local id, f = AssetID.New('a', 'b'), RawSetBundleName for i = 1, n do f(id, 'x') end end
        )");
    }
    double Loop(const char* name, int n) {
        lua_getglobal(lua->L(), name);
        lua_pushinteger(lua->L(), n);
        auto start = std::chrono::steady_clock::now();
        lua_call(lua->L(), 1, 0);
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / n;
    }
};

void BM_AssetIDBundleNameSetter_Ratio(benchmark::State& state) {
    static SetterFixture f;
    constexpr int kCalls = 100000;
    std::vector<double> bridgeRounds, rawRounds;
    for (auto _ : state) {
        bridgeRounds.push_back(f.Loop("Setter", kCalls));
        rawRounds.push_back(f.Loop("RawSetter", kCalls));
    }
    ReportMedians(state, "bridge_ns", bridgeRounds, "raw_ns", rawRounds);
}

} // namespace

BENCHMARK(BM_Bind_Ratio)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssetIDBundleNameSetter_Ratio)->Iterations(10);
