// Fuzz target: the letter-spacing effect's tag scan on long lines. The input (after its first
// two bytes) is repeated until the line holds the unit count those bytes ask for, up to 262,144
// UTF-16 units, so that unclosed tags meet lines far longer than a fuzzer's own inputs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/ui/effects/UILetterSpacing.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::size_t units = (static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8) * 4;
    data += 2;
    size -= 2;
    // Each byte is one unit; bytes above 0xF0 stand for the other line breaks and a surrogate.
    std::u16string body;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        body += b == 0xF1 ? u'\u2028' : b == 0xF2 ? u'\u2029' : b == 0xF3 ? char16_t(0xD83D) : char16_t(b);
    }
    std::u16string line = body;
    while (line.size() < units) line += body;

    int without = -1;
    const auto tags = Takrel::UILetterSpacing::GetRegexMatchedTags(line, without);
    std::size_t removed = 0, next = 0;
    for (const auto& tag : tags) {
        Check(tag.index >= 0 && tag.length >= 3);
        const std::size_t at = static_cast<std::size_t>(tag.index), length = static_cast<std::size_t>(tag.length);
        Check(at >= next && at + length <= line.size());
        Check(line[at] == u'<' && line[at + length - 1] == u'>');
        // A tag never runs across a line break.
        for (std::size_t k = at; k < at + length; ++k)
            Check(line[k] != u'\n' && line[k] != u'\r' && line[k] != u'\u2028' && line[k] != u'\u2029');
        removed += length;
        next = at + length;
    }
    Check(without == static_cast<int>(line.size() - removed));
    return 0;
}
