/*
 * Lets scripts choose an expression on an ExpressionChange component and reach its expression
 * list. The list is bound as a field, so replacing it from Lua does not run SetExpression.
 */
#include "actors/components/ExpressionChange.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "ExpressionChange".
class ExpressionChangeWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ExpressionChangeWrap);

void ExpressionChangeWrap::Register(ZLua::LuaState& state) {
    using Takrel::ExpressionChange;
    ZLua::ClassBuilder<ExpressionChange, Zemble::ScriptBehaviour>(state, "ExpressionChange")
        .Method<&ExpressionChange::SetExpression>("SetExpression")
        .Field<&ExpressionChange::expressions>("expressions")
        .End();
}
