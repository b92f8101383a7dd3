#pragma once
// The re-registration hook: run by the binding layer inside the creation of every Lua state,
// before the binding registry. It registers the host's binding of the engine's base object
// class in "ZembleEngine" and the profiler markers "ScriptProfile" in the global module.
namespace ZLua {
class LuaState;
}

class LuaReRegister {
public:
    static void RegisterExtraBindings(ZLua::LuaState& state);
    // Makes RegisterExtraBindings the binding layer's hook (once per process).
    static void Install();
};
