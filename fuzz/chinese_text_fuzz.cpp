// Texts from the scripts (player names, chat) through the Chinese-character tests and
// replacements: any bytes, valid UTF-8 or not, with a replacement taken from the input too.
#include "fuzz/FuzzSupport.h"
#include "ui/RegExMgr.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = FuzzSupport::Text(data, size);
    const std::size_t cut = text.find('\n');
    const std::string body = cut == std::string::npos ? text : text.substr(0, cut);
    const std::string replacement = cut == std::string::npos ? std::string("*") : text.substr(cut + 1);
    const bool chinese = RegExMgr::IsChinese(body);
    const std::string replaced = RegExMgr::ReplaceChinese(body, replacement);
    // Nothing to replace leaves the text as it was (once it has been through UTF-16).
    if (!chinese && replaced != RegExMgr::ReplaceChinese(replaced, replacement)) __builtin_trap();
    RegExMgr::IsChineseEnglishNumber(body);
    RegExMgr::ReplaceChineseEnglishNumber(body, replacement);
    return 0;
}
