/*
 * Offers the RegExMgr text checks and replacements to Lua as a static table with no instance. Each
 * wrapper takes its texts as optionals so that nil can be told apart from an empty string, then
 * unwraps them through Required before calling the real function.
 */
#include <optional>
#include <string>

#include "platform/engine/base/Errors.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/RegExMgr.h"

// Lua class "RegExMgr".
class RegExMgrWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(RegExMgrWrap);

namespace {

// nil is refused as the host's pattern search refuses a null text.
const std::string& Required(const std::optional<std::string>& text, const char* name) {
    // The name ends up in the exception, so it should match the parameter the script left out. An
    // empty string passes, because only an absent value is refused.
    if (!text) throw Zemble::ArgumentNullException(name);
    // The reference points into the caller's optional, which lives until the wrapper returns.
    return *text;
}

bool IsChinese(std::optional<std::string> text) { return RegExMgr::IsChinese(Required(text, "input")); }
// If both texts are nil, either name may be reported, since C++ does not fix the order in which
// arguments are evaluated.
std::string ReplaceChinese(std::optional<std::string> text, std::optional<std::string> replacement) {
    return RegExMgr::ReplaceChinese(Required(text, "input"), Required(replacement, "replacement"));
}
bool IsChineseEnglishNumber(std::optional<std::string> text) { return RegExMgr::IsChineseEnglishNumber(Required(text, "input")); }
std::string ReplaceChineseEnglishNumber(std::optional<std::string> text, std::optional<std::string> replacement) {
    return RegExMgr::ReplaceChineseEnglishNumber(Required(text, "input"), Required(replacement, "replacement"));
}

} // namespace

void RegExMgrWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    StaticLibraryBuilder(state, "RegExMgr")
        .Method<&IsChinese>("IsChinese")
        .Method<&ReplaceChinese>("ReplaceChinese")
        .Method<&IsChineseEnglishNumber>("IsChineseEnglishNumber")
        .Method<&ReplaceChineseEnglishNumber>("ReplaceChineseEnglishNumber")
        .End();
}
