#include <string>

#include "framework/ui/views/RichTextGroup.h"
#include "platform/engine/core/GameObject.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "RichTextGroup".
class Takrel_RichTextGroupWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_RichTextGroupWrap);

namespace {

// The members live on the shared base, which has no table of its own: self is read as this class.
template <class G>
G* Checked(G* g) {
    if (!g) ZLua::LuaStack::ThrowNullReference();
    return g;
}

using G = Takrel::RichTextGroup;
void Clear(G* g) { Checked(g)->Clear(); }
void AddText(G* g, std::string text) { Checked(g)->AddText(text); }
void AddObject(G* g, Zemble::GameObject* object) { Checked(g)->AddObject(object); }
void AddNewLine(G* g) { Checked(g)->AddNewLine(); }

} // namespace

void Takrel_RichTextGroupWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    // ClearPool and SetPool are class-wide: called with a dot.
    ClassBuilder<G, Zemble::ScriptBehaviour, NilAsFalse>(state, "Takrel.RichTextGroup")
        .Method<&G::ClearPool>("ClearPool")
        .Method<&G::SetPool>("SetPool")
        .Method<&Clear>("Clear")
        .Method<&AddText>("AddText")
        .Method<&AddObject>("AddObject")
        .Method<&AddNewLine>("AddNewLine")
        .End();
}
