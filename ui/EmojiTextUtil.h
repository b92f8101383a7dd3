#pragma once
// The emoji markup parser and the process-wide emoji table. Parsing turns the markup (engine
// rich-text tags, "[code]" emoji, the own tags "button", "line" and "flash") into the string
// the text generator lays out, one "%" per emoji cell, and fills the handle's record that maps
// laid-out glyphs back to emoji, buttons, underline groups and flashing. Main thread only: the
// parser state is shared.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/EmojiTypes.h"

namespace EmojiTextSpace {

class EmojiTextUtil {
public:
    // Lays the string out for the long-icon pass (the owner's generator at the working row
    // width); null without an owner that can.
    using Layout = std::function<const Zemble::TextGenerator*(const std::string& text)>;

    // Replaces the table from tab-separated rows; a bad row raises FormatException or
    // ArgumentException (duplicate) after the rows before it were added.
    static void BuildEmojiLookUp(std::string_view text);
    static void BuildEmojiLookUp(const std::vector<EmojiInfo>& infos);
    static bool HasTable();
    static const EmojiInfo* FindEmoji(const std::string& code);
    // Forgets the table (tests).
    static void ResetTable();

    static int AllocEmojiTextHandle();
    static void ReleaseEmojiTextHandle(int handle);
    static int recordCount();
    static const EmojiTextRecord* Record(int handle);

    static std::string ParseEmojiText(int handle, const std::string& raw, const EmojiTextSetting& setting, const Layout& layout = {});
    static void SetGenerator(int handle, const Zemble::TextGenerator* generator);

    static bool GetEmoji(int handle, int glyph, EmojiInfo& info);
    static bool GetButtonId(int handle, int glyph, int& buttonId);
    static bool GetLineGroup(int handle, int glyph, int& lineGroup);
    static bool IsFlashing(int handle, int glyph);
    static bool IsSameLine(int handle, int glyphA, int glyphB);
    static std::vector<int> GetEmojiIndex(int handle);
};

} // namespace EmojiTextSpace
