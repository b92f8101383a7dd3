/*
 * Opens device functions to Lua as one static library: identity and version queries, network
 * state, screen brightness, safe areas, emulator checks, and actions such as quitting, restarting
 * or opening a web view. Every entry binds directly to a DeviceTool function, so argument handling
 * comes from the builder and behaviour from DeviceTool.
 */
#include "scripting/bindings/Takrel_DeviceToolWrap.h"

#include "framework/native/DeviceTool.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_DeviceToolWrap);

void Takrel_DeviceToolWrap::Register(ZLua::LuaState& state) {
    using Takrel::DeviceTool;
    // The string beside each function pointer is the name scripts call, so a C++ rename leaves
    // scripts working as long as the string stays.
    ZLua::StaticLibraryBuilder(state, "Takrel.DeviceTool", "DeviceTool")
        .Method<&DeviceTool::GetDeviceID>("GetDeviceID")
        .Method<&DeviceTool::GetVersion>("GetVersion")
        .Method<&DeviceTool::GetNetworkAccessibility>("GetNetworkAccessibility")
        .Method<&DeviceTool::Quit>("Quit")
        .Method<&DeviceTool::SetScreenBrightness>("SetScreenBrightness")
        .Method<&DeviceTool::GetScreenBrightness>("GetScreenBrightness")
        .Method<&DeviceTool::GetUserScreenBrightness>("GetUserScreenBrightness")
        .Method<&DeviceTool::GetScreenSafeArea>("GetScreenSafeArea")
        .Method<&DeviceTool::GetScreenSafeAreaFix>("GetScreenSafeAreaFix")
        .Method<&DeviceTool::GetHomeSafeHeight>("GetHomeSafeHeight")
        .Method<&DeviceTool::GetObbFilePath>("GetObbFilePath")
        .Method<&DeviceTool::IsEmulator>("IsEmulator")
        .Method<&DeviceTool::IsEmulator2>("IsEmulator2")
        .Method<&DeviceTool::IsAndroid64>("IsAndroid64")
        .Method<&DeviceTool::RestartApplication>("RestartApplication")
        .Method<&DeviceTool::UpdateApk>("UpdateApk")
        .Method<&DeviceTool::OpenWebView>("OpenWebView")
        .End();
}
