#include "scripting/bindings/Takrel_WebViewWrap.h"

#include "framework/native/WebView.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_WebViewWrap);

void Takrel_WebViewWrap::Register(ZLua::LuaState& state) {
    ZLua::StaticLibraryBuilder(state, "Takrel.WebView", "WebView").Method<&Takrel::WebView::Open>("Open").End();
}
