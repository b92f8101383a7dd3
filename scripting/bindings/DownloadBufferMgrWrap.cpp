/*
 * Publishes the download buffer manager as a static Lua table with no instances. Most entries bind
 * straight to static members, while the two destroy calls go through small functions that fill in
 * omitted arguments, chosen by StaticOverload.
 */
#include "scripting/bindings/DownloadBufferMgrWrap.h"

#include "boot/DownloadBufferMgr.h"
#include "platform/lua/Bind.h"
#include "scripting/bindings/StaticOverload.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(DownloadBufferMgrWrap);

namespace {
using M = DownloadBufferMgr;
// A function pointer carries no default arguments, so each accepted argument count needs a
// function of its own. Without an argument, silent is false.
void DestroyAll0() { M::DestoryAllBuffer(false); }
void DestroyAll1(bool silent) { M::DestoryAllBuffer(silent); }
// A call with only a capacity passes a count of 0: DestoryBuffer(1024) in Lua becomes
// M::DestoryBuffer(1024, 0).
void Destroy1(int capacity) { M::DestoryBuffer(capacity, 0); }
void Destroy2(int capacity, int count) { M::DestoryBuffer(capacity, count); }
} // namespace

void DownloadBufferMgrWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using HostBindings::StaticOverload;
    StaticLibraryBuilder(state, "DownloadBufferMgr")
        .Method<&M::CreateBuffer>("CreateBuffer")
        .Method<&M::OnGameStop>("OnGameStop")
        .Function<&StaticOverload<"DownloadBufferMgr", "DestoryAllBuffer", Fn<&DestroyAll0>, Fn<&DestroyAll1>>>("DestoryAllBuffer")
        .Function<&StaticOverload<"DownloadBufferMgr", "DestoryBuffer", Fn<&Destroy1>, Fn<&Destroy2>>>("DestoryBuffer")
        .Method<&M::Update>("Update")
        .StaticProperty<&M::MinWriteSize, &M::SetMinWriteSize>("MinWriteSize")
        .StaticProperty<&M::WriteCD, &M::SetWriteCD>("WriteCD")
        .StaticProperty<&M::IsDebug, &M::SetIsDebug>("IsDebug")
        .End();
}
