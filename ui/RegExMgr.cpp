/*
 * Searches and replaces by character class with plain scans instead of a regular expression
 * engine. Two predicates define the classes, and two templates do the work for either one:
 * Contains stops at the first match, ReplaceRuns rebuilds the text in UTF-16 and converts it back.
 */
#include "ui/RegExMgr.h"

#include "platform/engine/base/Utf16.h"

namespace {

// Characters beyond U+FFFF arrive as surrogate pairs, whose units lie outside this range, so they
// do not match.
bool IsHan(char16_t c) { return c >= 0x4E00 && c <= 0x9FA5; }

bool IsHanOrAlnum(char16_t c) {
    return IsHan(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

template <class Pred>
bool Contains(const std::string& text, Pred match) {
    for (char16_t c : Zemble::Utf16::FromUtf8(text))
        if (match(c)) return true;
    return false;
}

// Every maximal run of matching units becomes one copy of the replacement.
template <class Pred>
std::string ReplaceRuns(const std::string& text, const std::string& replacement, Pred match) {
    const std::u16string units = Zemble::Utf16::FromUtf8(text);
    const std::u16string with = Zemble::Utf16::FromUtf8(replacement);
    std::u16string out;
    out.reserve(units.size());
    bool inRun = false;
    for (char16_t c : units) {
        if (match(c)) {
            // With letters and digits matching, "ab-12" and the replacement "*" give "*-*"; an
            // empty replacement deletes the runs.
            if (!inRun) out += with;
            inRun = true;
        } else {
            out += c;
            inRun = false;
        }
    }
    return Zemble::Utf16::ToUtf8(out);
}

} // namespace

// One matching character anywhere is enough; the rest of the text may be anything.
bool RegExMgr::IsChinese(const std::string& text) { return Contains(text, IsHan); }

std::string RegExMgr::ReplaceChinese(const std::string& text, const std::string& replacement) {
    return ReplaceRuns(text, replacement, IsHan);
}

bool RegExMgr::IsChineseEnglishNumber(const std::string& text) { return Contains(text, IsHanOrAlnum); }

std::string RegExMgr::ReplaceChineseEnglishNumber(const std::string& text, const std::string& replacement) {
    return ReplaceRuns(text, replacement, IsHanOrAlnum);
}
