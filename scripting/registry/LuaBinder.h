#pragma once
// LuaBinder: builds the Lua module tree of a fresh Lua state once, when the script host starts:
// every binding class registered in the module it belongs to, the Lua delegate constructors in
// the modules of their delegate types, and the lazily registered engine classes as
// package.preload entries. Logs "Register lua type cost time: {0}" (seconds) when done.
//
// Binding classes come from the BindingCatalog; a name the program does not have is skipped and
// the tree keeps its order for the others. A failure (a module name that holds something other
// than a table, a binding's Register failing) ends the run there and passes on unchanged.
namespace ZLua {
class LuaState;
}

namespace Takrel {

class LuaBinder {
public:
    static void Bind(ZLua::LuaState& L);
};

} // namespace Takrel
