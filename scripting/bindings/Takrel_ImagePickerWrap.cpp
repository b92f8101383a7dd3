/*
 * Offers Lua two static functions for picking an image, from the camera or from the photo library.
 */
#include "scripting/bindings/Takrel_ImagePickerWrap.h"

#include "framework/native/ImagePicker.h"
#include "platform/lua/Bind.h"
#include "scripting/bindings/NativeCallbackTypes.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_ImagePickerWrap);

void Takrel_ImagePickerWrap::Register(ZLua::LuaState& state) {
    using Takrel::ImagePicker;
    // The ChannelAgent and ImageTool bindings call this too, so it has to tolerate repeated calls.
    NativeCallbackTypes::Install();
    ZLua::StaticLibraryBuilder(state, "Takrel.ImagePicker", "ImagePicker")
        .Method<&ImagePicker::PickFromCamera>("PickFromCamera")
        .Method<&ImagePicker::PickFromPhoto>("PickFromPhoto")
        .End();
}
