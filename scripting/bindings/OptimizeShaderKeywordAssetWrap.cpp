/*
 * Binds the OptimizeShaderKeywordAsset class to Lua, including its static keyword switches, which
 * act on a material given as the first argument. A keyword can be named by an integer mask or by
 * its text, and small typed functions give each combination a signature of its own for the
 * overload lists in Register.
 */
#include <string>

#include "render/materials/OptimizeShaderKeywordAsset.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "OptimizeShaderKeywordAsset".
class OptimizeShaderKeywordAssetWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(OptimizeShaderKeywordAssetWrap);

namespace {

using A = OptimizeShaderKeywordAsset;
using Zemble::Material;

// The replace flag is false unless given.
void EnableMask(Material* m, int mask) { A::EnableKeyword(m, mask, false); }
void EnableName(Material* m, std::string name) { A::EnableKeyword(m, name, false); }
void EnableMaskReplace(Material* m, int mask, bool replace) { A::EnableKeyword(m, mask, replace); }
void EnableNameReplace(Material* m, std::string name, bool replace) { A::EnableKeyword(m, name, replace); }
void DisableMask(Material* m, int mask) { A::DisableKeyword(m, mask); }
void DisableName(Material* m, std::string name) { A::DisableKeyword(m, name); }

// Called with no arguments at all; anything on the stack is refused as an invalid constructor
// call. Each call pushes the result of CreateUnshared and leaves the Instance property alone.
int New(lua_State* L) {
    if (lua_gettop(L) != 0) ZLua::LuaStack::ThrowInvalidCtor(L, "OptimizeShaderKeywordAsset");
    ZLua::StackTraits<A*>::Push(L, A::CreateUnshared());
    return 1;
}

} // namespace

// EnableKeyword(m, 4) matches the two-argument mask form and runs as EnableKeyword(m, 4, false),
// while EnableKeyword(m, 4, true) takes the replace form.
void OptimizeShaderKeywordAssetWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    // Number is tested before string, so a numeric text takes the mask form.
    ClassBuilder<A, Zemble::ScriptableObject>(state, "OptimizeShaderKeywordAsset")
        .Overload<"EnableKeyword", Fn<&EnableMaskReplace>, Fn<&EnableNameReplace>, Fn<&EnableMask>, Fn<&EnableName>>()
        .Overload<"DisableKeyword", Fn<&DisableMask>, Fn<&DisableName>>()
        .Method<&A::GetKeyword>("GetKeyword")
        .Method<&A::GetKeywordMask>("GetKeywordMask")
        .Function<&New>("New")
        .StaticProperty<&A::Instance, &A::SetInstance>("Instance")
        .End();
}
