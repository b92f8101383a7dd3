// Composite format strings and number formats, which come from message catalogs and scripts.
// The first byte picks the mode: a whole format string over a fixed argument list, or one
// value of each kind under the rest as its number format.
#include <cmath>
#include <limits>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/base/Format.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text = FuzzSupport::Text(data + 1, size - 1);
    const std::vector<Zemble::FormatArg> args = {
        Zemble::FormatArg(42), Zemble::FormatArg(-7.25), Zemble::FormatArg(3.5f), Zemble::FormatArg(std::string("text")),
        Zemble::FormatArg(true), Zemble::FormatArg(std::numeric_limits<std::int64_t>::min()),
        Zemble::FormatArg(std::numeric_limits<std::uint64_t>::max()), Zemble::FormatArg(std::nan("")),
        Zemble::FormatArg(-std::numeric_limits<double>::infinity()), Zemble::FormatArg(1e300),
        Zemble::FormatArg(std::int8_t(-128)), Zemble::FormatArg(char32_t(0x4E2D)), Zemble::FormatArg(nullptr)};
    try {
        if (data[0] & 1) {
            Zemble::FormatList(text, args);
        } else {
            // A malformed format raises FormatException; any other failure is a fault.
            for (const auto& arg : args) {
                try {
                    arg.ToString(text);
                } catch (const Zemble::FormatException&) {
                }
            }
        }
    } catch (const Zemble::FormatException&) {
    }
    return 0;
}
