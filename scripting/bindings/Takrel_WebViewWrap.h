#pragma once
// Lua static library "WebView" (global module): the library's own web view.
namespace ZLua {
class LuaState;
}

class Takrel_WebViewWrap {
public:
    static void Register(ZLua::LuaState& state);
};
