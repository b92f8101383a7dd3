// Fuzz target: the walk map's text with spaces, tabs and line breaks, as map files carry it.
// Input: width and height (one byte each), a wrapping byte, then the text's bytes. The text is
// loaded once as it is with its whitespace left out and once with whitespace put in where the
// wrapping byte and the text say; both loads must end alike.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "actors/movement/GridFindWay.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

struct Outcome {
    int result = 0;  // 0 refused, 1 loaded, 2 threw
    int32_t width = 0, height = 0, nodes = 0;
    std::string blocks;
    bool operator==(const Outcome&) const = default;
};

Outcome Load(int32_t width, int32_t height, const std::string& text) {
    Takrel::GridFindWay grid(width, height, width * height);
    Outcome o;
    try {
        o.result = grid.NewLoadData(width, height, text, width * height) ? 1 : 0;
    } catch (const Zemble::Exception&) {
        o.result = 2;
    }
    o.width = grid.Width();
    o.height = grid.Height();
    o.nodes = grid.NodeCount();
    for (int32_t z = 0; z < o.height; ++z)
        for (int32_t x = 0; x < o.width; ++x) o.blocks += grid.IsBlock(x, z, false) ? '1' : '0';
    return o;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        Zemble::Debug::SetConsoleEnabled(false);
        Takrel::GridFindWay::SetMaxCells(1 << 12);
        return true;
    }();
    (void)once;
    if (size < 3 || size > 8192) return 0;
    const int32_t width = 1 + data[0] % 64, height = 1 + data[1] % 64;
    const std::uint8_t wrap = data[2];
    std::string plain;
    for (std::size_t i = 3; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') plain += c;
    }
    // Whitespace every `every` characters (and around the text), of the kinds the byte picks.
    static const char* const kinds[] = {"\n", "\r\n", " ", "\t", " \n\t"};
    const std::string gap = kinds[wrap % 5];
    const std::size_t every = 1 + (wrap >> 3);
    std::string wrapped = gap;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (i > 0 && i % every == 0) wrapped += gap;
        wrapped += plain[i];
    }
    wrapped += gap;
    Check(Load(width, height, plain) == Load(width, height, wrapped));
    return 0;
}
