/*
 * Makes the emoji text component a Lua class on top of the UI text. Most members bind directly;
 * the text and preferred-size accessors go through small forwarding functions. The static
 * BuildEmojiLookUp is written against the raw Lua stack because it accepts either of two argument
 * types and picks one at run time.
 */
#include <string>
#include <vector>

#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/EmojiText.h"

// Lua class "EmojiText".
class EmojiTextSpace_EmojiTextWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(EmojiTextSpace_EmojiTextWrap);

namespace {

using EmojiTextSpace::EmojiInfo;
using EmojiTextSpace::EmojiText;

// One value: a text table (strings first), else a host list of rows; nothing else.
int BuildEmojiLookUp(lua_State* L) {
    if (lua_gettop(L) == 1) {
        // The string test runs first, so a text argument never reaches the box look-up below.
        if (ZLua::StackTraits<std::string>::Test(L, 1)) {
            EmojiText::BuildEmojiLookUp(ZLua::StackTraits<std::string>::Check(L, 1));
            return 0;
        }
        ZLua::ObjectBox* box = ZLua::LuaStack::ToBox(L, 1);
        // The box may be null for a value that is no host object, so it is tested before its class
        // is read. The class test comes before Check, so that another host object falls through to
        // the common error.
        if (box && ZLua::IsA(box->cls, ZLua::TypeIdOf<std::vector<EmojiInfo>>())) {
            EmojiText::BuildEmojiLookUp(ZLua::StackTraits<std::vector<EmojiInfo>>::Check(L, 1));
            return 0;
        }
    }
    // Reached with zero or several arguments, or with one value of neither kind. It must not
    // return, as no result count follows it.
    ZLua::LuaStack::ThrowInvalidMethod(L, "EmojiTextSpace.EmojiText", "BuildEmojiLookUp");
}

const std::string& Text(EmojiText* self) { return self->text(); }
void SetText(EmojiText* self, std::string value) { self->SetText(value); }
float PreferredWidth(EmojiText* self) { return self->preferredWidth(); }
float PreferredHeight(EmojiText* self) { return self->preferredHeight(); }

} // namespace

void EmojiTextSpace_EmojiTextWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using E = EmojiText;
    // The builder gets two names: the qualified one, which the error above also uses, and the
    // short one. Properties with a single accessor, such as preferredWidth and minRowWidth, offer
    // scripts no setter. For drawRect the same member name serves reading and writing.
    ClassBuilder<E, Zemble::UI::Text>(state, "EmojiTextSpace.EmojiText", "EmojiText")
        .Function<&BuildEmojiLookUp>("BuildEmojiLookUp")
        .Method<&E::Clear>("Clear")
        .Method<&E::GetFirstLineHeight>("GetFirstLineHeight")
        .Method<&E::GetRectSize>("GetRectSize")
        .Method<&E::AddClickListener>("AddClickListener")
        .Method<&E::RemoveClickListener>("RemoveClickListener")
        .StaticProperty<&E::drawRect, &E::drawRect>("drawRect")
        .Property<&PreferredWidth>("preferredWidth")
        .Property<&PreferredHeight>("preferredHeight")
        .Property<&E::lineMode, &E::SetLineMode>("lineMode")
        .Property<&E::lineScale, &E::SetLineScale>("lineScale")
        .Property<&E::lineOffset, &E::SetLineOffset>("lineOffset")
        .Property<&E::IconScale, &E::SetIconScale>("IconScale")
        .Property<&E::BigIconScale, &E::SetBigIconScale>("BigIconScale")
        .Property<&E::LongIconScale, &E::SetLongIconScale>("LongIconScale")
        .Property<&E::EnableGray, &E::SetEnableGray>("EnableGray")
        .Property<&E::ButtonScale, &E::SetButtonScale>("ButtonScale")
        .Property<&E::Padding, &E::SetPadding>("Padding")
        .Property<&E::AutoPadding, &E::SetAutoPadding>("AutoPadding")
        .Property<&Text, &SetText>("text")
        .Property<&E::workingRowWidth>("workingRowWidth")
        .Property<&E::minRowWidth>("minRowWidth")
        .End();
}
