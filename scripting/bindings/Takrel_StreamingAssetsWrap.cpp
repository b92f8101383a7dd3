/*
 * Builds a static Lua library of two functions, bound directly to C++, that read a streaming
 * asset's text and test whether one exists.
 */
#include "scripting/bindings/Takrel_StreamingAssetsWrap.h"

#include "framework/assets/StreamingAssets.h"
#include "platform/lua/Bind.h"

void Takrel_StreamingAssetsWrap::Register(ZLua::LuaState& state) {
    ZLua::StaticLibraryBuilder(state, "Takrel.StreamingAssets", "StreamingAssets")
        .Method<&Takrel::StreamingAssets::ReadAllText>("ReadAllText")
        .Method<&Takrel::StreamingAssets::Existed>("Existed")
        .End();
}
