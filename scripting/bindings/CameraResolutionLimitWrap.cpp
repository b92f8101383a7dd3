#include "scripting/bindings/CameraResolutionLimitWrap.h"

#include "platform/lua/Bind.h"
#include "render/pipeline/CameraResolutionLimit.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(CameraResolutionLimitWrap);

void CameraResolutionLimitWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using C = CameraResolutionLimit;
    StaticLibraryBuilder(state, "CameraResolutionLimit")
        .StaticProperty<&C::MainCameraResolutionLimit, &C::SetMainCameraResolutionLimit>("MainCameraResolutionLimit")
        .StaticProperty<&C::UICameraResolutionLimit, &C::SetUICameraResolutionLimit>("UICameraResolutionLimit")
        .End();
}
