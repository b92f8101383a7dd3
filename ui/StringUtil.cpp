/*
 * Forwards to the UTF-16 helpers after turning missing texts into exceptions, so the helpers
 * receive only real strings.
 */
#include "ui/StringUtil.h"

#include "platform/engine/base/Errors.h"
#include "platform/engine/base/Utf16.h"

namespace {

// The result refers into the caller's optional and is valid only as long as that is.
const std::string& Required(const std::optional<std::string>& text, const char* name) {
    if (!text) throw Zemble::ArgumentNullException(name);
    return *text;
}

} // namespace

int StringUtil::GetCharacterCount(const std::optional<std::string>& text) {
    return static_cast<int>(Zemble::Utf16::Length(Required(text, "str")));
}

std::string StringUtil::Substring(const std::optional<std::string>& text, int start, int length) {
    return Zemble::Utf16::Substring(Required(text, "str"), start, length);
}

int StringUtil::LastIndexOf(const std::optional<std::string>& text, const std::optional<std::string>& value) {
    const std::string& s = Required(text, "str");
    // Checked second: when both are null, the exception names "str".
    const std::string& v = Required(value, "value");
    return static_cast<int>(Zemble::Utf16::LastIndexOf(s, v));
}
