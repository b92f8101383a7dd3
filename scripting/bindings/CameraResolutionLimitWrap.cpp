/*
 * Exposes the resolution limits of the main and UI cameras to Lua as two static properties.
 * Scripts read and assign them on the CameraResolutionLimit table itself, without an instance, and
 * an assignment runs the matching C++ setter.
 */
#include "platform/lua/Bind.h"
#include "scene/CameraResolutionLimit.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "CameraResolutionLimit".
class CameraResolutionLimitWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(CameraResolutionLimitWrap);

void CameraResolutionLimitWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using C = CameraResolutionLimit;
    StaticLibraryBuilder(state, "CameraResolutionLimit")
        .StaticProperty<&C::MainCameraResolutionLimit, &C::SetMainCameraResolutionLimit>("MainCameraResolutionLimit")
        .StaticProperty<&C::UICameraResolutionLimit, &C::SetUICameraResolutionLimit>("UICameraResolutionLimit")
        .End();
}
