/*
 * Makes the emoji table asset a Lua class that scripts can create, read and fill. The count is a
 * plain field, while the row list goes through Rows and SetRows, which translate between nil and
 * an empty list.
 */
#include <optional>
#include <vector>

#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/EmojiTableObject.h"

// Lua class "EmojiTableObject".
class EmojiTableObjectWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(EmojiTableObjectWrap);

namespace {

using EmojiTextSpace::EmojiInfo;
using EmojiTextSpace::EmojiTableObject;

// Works on the raw Lua stack: it takes no arguments, pushes the new object and returns 1 as the
// number of results.
int New(lua_State* L) {
    if (lua_gettop(L) != 0) ZLua::LuaStack::ThrowInvalidCtor(L, "EmojiTableObject");
    ZLua::StackTraits<EmojiTableObject*>::Push(L, Zemble::Object::Create<EmojiTableObject>());
    return 1;
}

// An empty table reads nil, as a list never set does.
std::optional<std::vector<EmojiInfo>> Rows(EmojiTableObject* self) {
    if (self->emojiInfoTabs.empty()) return std::nullopt;
    return self->emojiInfoTabs;
}
// Assigning nil clears the rows, so the next read gives nil again. The count is not touched by
// either path.
void SetRows(EmojiTableObject* self, std::optional<std::vector<EmojiInfo>> rows) { self->emojiInfoTabs = rows.value_or(std::vector<EmojiInfo>{}); }

} // namespace

void EmojiTableObjectWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using T = EmojiTableObject;
    ClassBuilder<T, Zemble::ScriptableObject>(state, "EmojiTableObject")
        .Function<&New>("New")
        .Field<&T::emojiCount>("emojiCount")
        .Property<&Rows, &SetRows>("emojiInfoTabs")
        .End();
}
