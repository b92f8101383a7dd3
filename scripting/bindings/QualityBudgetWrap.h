#pragma once
// Lua class "QualityBudget".
namespace ZLua {
class LuaState;
}

class QualityBudgetWrap {
public:
    static void Register(ZLua::LuaState& state);
};
