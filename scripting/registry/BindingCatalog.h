#pragma once
// The binding classes that exist in this build, by name ("Takrel_AssetIDWrap"). Each binding
// class in scripting/bindings/ enters itself with HOST_LUA_BINDING in its own .cpp, so the
// registry (which sits below the bindings) calls every one that exists, in its place, and skips
// the names not built yet. A program that registers bindings links their library whole
// (CMake: $<LINK_LIBRARY:WHOLE_ARCHIVE,host_bindings>) so the entries are not dropped.
#include <string>
#include <string_view>

namespace ZLua {
class LuaState;
}

namespace Takrel {

class BindingCatalog {
public:
    using RegisterFn = void (*)(ZLua::LuaState& L);
    // Enters (or replaces) a binding class's Register under its name.
    static bool Add(std::string_view wrapName, RegisterFn fn);
    static void Remove(std::string_view wrapName);
    // Null when no binding class of that name is in the program.
    static RegisterFn Find(std::string_view wrapName);
};

} // namespace Takrel

// In a binding class's .cpp: HOST_LUA_BINDING(Takrel_AssetIDWrap)
#define HOST_LUA_BINDING(WrapClass) \
    [[maybe_unused]] static const bool hostLuaBinding_##WrapClass = ::Takrel::BindingCatalog::Add(#WrapClass, &WrapClass::Register)
