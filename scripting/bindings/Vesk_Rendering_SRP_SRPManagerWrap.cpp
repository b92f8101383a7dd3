#include <string>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/RenderTextureFormat.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/lua/Bind.h"
#include "render/pipeline/driver/SRPManager.h"
#include "scripting/registry/BindingCatalog.h"
#include "scripting/registry/HostDelegates.h"

// Lua class "Vesk.Rendering.SRP.SRPManager".
class Vesk_Rendering_SRP_SRPManagerWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Vesk_Rendering_SRP_SRPManagerWrap);

namespace {

using Vesk::Rendering::SRP::SRPManager;
using Vesk::Rendering::SRP::Modules::AssetABDelegateLoader_LoadAssetBundleDelegate;
using Vesk::Rendering::SRP::Modules::AssetABDelegateLoader_ReleaseAssetBundleDelegate;
using Zemble::RenderTexture;
using Zemble::RenderTextureFormat;
using M = SRPManager;

M& Self(M* m) {
    if (!m) ZLua::LuaStack::ThrowNullReference();
    return *m;
}

// Omitted: no depth buffer and the engine's default colour format.
RenderTexture* TemporaryRT(M* m, int32_t size) { return Self(m).GetTemporaryRT(float(size), 0, RenderTextureFormat::Default); }
RenderTexture* TemporaryRTDepth(M* m, int32_t size, int32_t depth) {
    return Self(m).GetTemporaryRT(float(size), depth, RenderTextureFormat::Default);
}
RenderTexture* TemporaryRTFormat(M* m, int32_t size, int32_t depth, RenderTextureFormat format) {
    return Self(m).GetTemporaryRT(float(size), depth, format);
}

// The callbacks arrive as the loader's own delegate types (a Lua function becomes one); the
// delegates of a closed Lua state refuse the call themselves.
bool CreateAssetBundleLoader(M* m, AssetABDelegateLoader_LoadAssetBundleDelegate load, AssetABDelegateLoader_ReleaseAssetBundleDelegate release) {
    M& self = Self(m);
    if (!load || !release) return false;
    return self.CreateAssetBundleLoader([load](const std::string& name, bool isLoad) { load(name, isLoad); },
                                        [release](const std::string& name) { release(name); });
}

void SetIsABMode(M* m, bool on) { Self(m).SetIsABMode(on ? 1 : 0); }

M* Instance() { return &M::Instance(); }

} // namespace

void Vesk_Rendering_SRP_SRPManagerWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<M>(state, "Vesk.Rendering.SRP.SRPManager")
        .Method<&M::DisposeAllTerrains>("DisposeAllTerrains")
        .Overload<"GetTemporaryRT", Fn<&TemporaryRT>, Fn<&TemporaryRTDepth>, Fn<&TemporaryRTFormat>>()
        .Method<&M::ReleaseTemporaryRT>("ReleaseTemporaryRT")
        .Method<&CreateAssetBundleLoader>("CreateAssetBundleLoader")
        .Method<&M::OnAssetBundleLoaded>("OnAssetBundleLoaded")
        .Method<&SetIsABMode>("SetIsABMode")
        .Method<&M::ReleaseAssetBundleLoader>("ReleaseAssetBundleLoader")
        .Method<&M::OnGameStop>("OnGameStop")
        .Constructors<Ctor<>>()
        .StaticProperty<&Instance>("Instance")
        .End();
}
