// The emoji table text and the emoji markup: the input's first part (up to a line "---")
// becomes the table, the rest is parsed; every record entry must point inside the output.
#include "fuzz/FuzzSupport.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/base/Utf16.h"
#include "ui/EmojiTextUtil.h"

using namespace EmojiTextSpace;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = FuzzSupport::Text(data, size);
    const std::size_t cut = text.find("\n---\n");
    const std::string table = cut == std::string::npos ? std::string("0\ta\t1\t0\t0\t0.25\t0.25\t1\n0\tl\t3\t0.5\t0\t0.25\t0.25\t4") : text.substr(0, cut);
    const std::string markup = cut == std::string::npos ? text : text.substr(cut + 5);
    try {
        EmojiTextUtil::BuildEmojiLookUp(table);
    } catch (const Zemble::Exception&) {
        // Rows before a bad one stay.
    }
    static const int handle = EmojiTextUtil::AllocEmojiTextHandle();
    EmojiTextSetting setting;
    setting.fontSize = 20;
    setting.iconScale = 1.5f;
    const std::string parsed = EmojiTextUtil::ParseEmojiText(handle, markup, setting);
    const std::size_t length = Zemble::Utf16::Length(parsed);
    const EmojiTextRecord* record = EmojiTextUtil::Record(handle);
    for (const auto& [glyph, position] : record->glyphToPosition)
        if (position < 0 || std::size_t(position) >= length) __builtin_trap();
    for (const auto& [position, info] : record->charInfos)
        if (position < 0 || std::size_t(position) >= length) __builtin_trap();
    for (int glyph : EmojiTextUtil::GetEmojiIndex(handle)) {
        EmojiInfo info;
        if (!EmojiTextUtil::GetEmoji(handle, glyph, info)) __builtin_trap();
    }
    return 0;
}
