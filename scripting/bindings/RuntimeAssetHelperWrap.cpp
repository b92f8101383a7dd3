/*
 * Offers the file and web request helpers of RuntimeAssetHelper to Lua as a static table. Most
 * entries bind directly; the streamed write goes through StaticOverload, which chooses between a
 * form with the default chunk size and one where the script gives it. Both forms return the
 * helper's WriteHandle.
 */
#include "scripting/bindings/RuntimeAssetHelperWrap.h"

#include <functional>
#include <memory>
#include <string>

#include "boot/RuntimeAssetHelper.h"
#include "platform/engine/web/WebRequest.h"
#include "platform/lua/Bind.h"
#include "scripting/bindings/StaticOverload.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(RuntimeAssetHelperWrap);

namespace {
using H = RuntimeAssetHelper;
using Request = std::shared_ptr<Zemble::WebRequest>;
using Done = std::function<void(bool)>;
// Request and callback are taken by value and moved on, which avoids a second copy of the shared
// pointer and the function object.
H::WriteHandle Stream3(const std::string& path, Request request, Done cb) {
    return H::TryWriteWebRequestDataByStream(path, std::move(request), std::move(cb), H::kDefaultChunkSize);
}
// The count takes the place of kDefaultChunkSize and is passed on unchecked.
H::WriteHandle Stream4(const std::string& path, Request request, Done cb, int count) {
    return H::TryWriteWebRequestDataByStream(path, std::move(request), std::move(cb), count);
}
} // namespace

void RuntimeAssetHelperWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using HostBindings::StaticOverload;
    StaticLibraryBuilder(state, "RuntimeAssetHelper")
        .Method<&H::InsureDirectory>("InsureDirectory")
        .Method<&H::WriteWebRequestData>("WriteWebRequestData")
        .Method<&H::TryWriteWebRequestData>("TryWriteWebRequestData")
        .Function<&StaticOverload<"RuntimeAssetHelper", "TryWriteWebRequestDataByStream", Fn<&Stream3>, Fn<&Stream4>>>(
            "TryWriteWebRequestDataByStream")
        .Method<&H::IntToString>("IntToString")
        .Method<&H::DeleteDirectory>("DeleteDirectory")
        .End();
}
