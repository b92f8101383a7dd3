#pragma once
// Static tests and replacements of Chinese characters (U+4E00..U+9FA5), alone or together with
// ASCII letters and digits. Texts are UTF-8; the scan goes over their UTF-16 units, and the
// replacement is inserted as given.
#include <string>

class RegExMgr {
public:
    static bool IsChinese(const std::string& text);
    static std::string ReplaceChinese(const std::string& text, const std::string& replacement);
    static bool IsChineseEnglishNumber(const std::string& text);
    static std::string ReplaceChineseEnglishNumber(const std::string& text, const std::string& replacement);
};
