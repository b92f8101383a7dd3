#pragma once
// The emoji rich text's plain records: an emoji of the table, the parse settings, what the
// parser learned about each emitted character and the per-component parse record.
#include <string>
#include <vector>

#include "ui/PositionMap.h"

namespace Zemble {
class TextGenerator;
}

namespace EmojiTextSpace {

class EmojiText;

// Bits of EmojiInfo::advanced.
enum EmojiAdvanced { kIcon = 1, kBigIcon = 2, kLongIcon = 4, kFixed = 8 };
// Bits of EmojiCharInfo::flags.
enum EmojiCharFlag { kEmojiChar = 1, kButtonChar = 2, kLineChar = 4, kFlashChar = 8 };

struct EmojiInfo {
    std::string key;
    float x = 0, y = 0, size_x = 0, size_y = 0;
    int emojiCount = 0;
    int advanced = 0;

    static const EmojiInfo Empty;
    bool operator==(const EmojiInfo&) const = default;
};
inline const EmojiInfo EmojiInfo::Empty{};

enum class LineMode { Top = 0, Middle = 1, Under = 2 };

struct EmojiTextSetting {
    int fontSize = 14;
    float iconScale = 1, bigIconScale = 1, longIconScale = 1;
    float workingRowWidth = 200;
    bool enableGray = false;
    EmojiText* owner = nullptr;
};

struct EmojiCharInfo {
    int flags = 0;
    int buttonId = -1;
    int lineGroup = -1;
};

struct OpenTagEntry {
    std::string name;
    bool matched = false;
    bool closed = false;
};

// Positions are UTF-16 indices into the parsed string before the long-icon breaks.
struct EmojiTextRecord {
    PositionMap<EmojiCharInfo> charInfos;
    PositionMap<EmojiInfo> emojis;
    PositionMap<int> glyphToPosition;
    PositionMap<int> emojiGlyph;
    std::vector<int> insertedBreaks;
    const Zemble::TextGenerator* generator = nullptr;

    // Empties the record and keeps its room for the next parse.
    void Clear() {
        charInfos.clear();
        emojis.clear();
        glyphToPosition.clear();
        emojiGlyph.clear();
        insertedBreaks.clear();
        generator = nullptr;
    }
};

} // namespace EmojiTextSpace
