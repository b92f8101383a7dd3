// Compiled message catalogs (MO bytes from bundles and scripts): the parse and, when it holds,
// look-ups through every path, plural rules included.
#include <cstdint>
#include <span>
#include <string>

#include "platform/engine/base/Errors.h"
#include "platform/gettext/MoCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Zemble::Gettext::MoCatalog catalog = Zemble::Gettext::MoCatalog::Parse(std::span<const std::uint8_t>(data, size));
        (void)catalog.GetString("apple");
        (void)catalog.GetParticularString("menu", "Open");
        for (int64_t n : {0, 1, 2, 5, 21, 111, -1})
            (void)catalog.GetParticularPluralString("shop", "coin", "coins", n), (void)catalog.GetPluralString("file", "files", n);
    } catch (const Zemble::FormatException&) {
    }
    return 0;
}
