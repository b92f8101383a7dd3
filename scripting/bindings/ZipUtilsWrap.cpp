#include "scripting/bindings/ZipUtilsWrap.h"

#include <string>

#include "boot/ZipUtils.h"
#include "platform/lua/Bind.h"
#include "scripting/bindings/StaticOverload.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(ZipUtilsWrap);

namespace {
// Omitted trailing arguments: name "", no callback, level 5, 2048-byte blocks, no password;
// unpacking overwrites by default.
using Z = ZipUtils;
using S = const std::string&;
using A = Z::Action;
void ZipFile2(S f, S o) { Z::ZipFile(f, o); }
void ZipFile3(S f, S o, S n) { Z::ZipFile(f, o, n); }
void ZipFile4(S f, S o, S n, A d) { Z::ZipFile(f, o, n, d); }
void ZipFile5(S f, S o, S n, A d, int level) { Z::ZipFile(f, o, n, d, level); }
void ZipFile6(S f, S o, S n, A d, int level, int block) { Z::ZipFile(f, o, n, d, level, block); }
void ZipFile7(S f, S o, S n, A d, int level, int block, bool pw) { Z::ZipFile(f, o, n, d, level, block, pw); }
void ZipDir2(S f, S o) { Z::ZipDirectory(f, o); }
void ZipDir3(S f, S o, S n) { Z::ZipDirectory(f, o, n); }
void ZipDir4(S f, S o, S n, A d) { Z::ZipDirectory(f, o, n, d); }
void ZipDir5(S f, S o, S n, A d, bool pw) { Z::ZipDirectory(f, o, n, d, pw); }
void UnZip2(S z, S t) { Z::UnZip(z, t); }
void UnZip3(S z, S t, A d) { Z::UnZip(z, t, d); }
void UnZip4(S z, S t, A d, S pw) { Z::UnZip(z, t, d, pw); }
void UnZip5(S z, S t, A d, S pw, bool overwrite) { Z::UnZip(z, t, d, pw, overwrite); }
} // namespace

void ZipUtilsWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using HostBindings::StaticOverload;
    StaticLibraryBuilder(state, "ZipUtils")
        .Function<&StaticOverload<"ZipUtils", "ZipFile", Fn<&ZipFile2>, Fn<&ZipFile3>, Fn<&ZipFile4>, Fn<&ZipFile5>, Fn<&ZipFile6>,
                                  Fn<&ZipFile7>>>("ZipFile")
        .Function<&StaticOverload<"ZipUtils", "ZipDirectory", Fn<&ZipDir2>, Fn<&ZipDir3>, Fn<&ZipDir4>, Fn<&ZipDir5>>>("ZipDirectory")
        .Function<&StaticOverload<"ZipUtils", "UnZip", Fn<&UnZip2>, Fn<&UnZip3>, Fn<&UnZip4>, Fn<&UnZip5>>>("UnZip")
        .End();
}
