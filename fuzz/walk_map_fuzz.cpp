// Fuzz target: a walk map load from arbitrary bytes, then queries driven by the rest.
// Input: width, height, valuedCount (int16 each), a flag byte (bit 0: the map bytes are the
// text itself, else they are Base64-encoded first), the map's byte count (uint16), the map
// bytes, then 9-byte queries (operation, four int16 arguments).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "actors/movement/GridFindWay.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

namespace {

// Cursor over the fuzzer's buffer, which it does not own. data and size must move together, as the
// main function also does by hand when it skips the map bytes.
struct Reader {
    const uint8_t* data;
    size_t size;
    uint8_t U8() {
        // Past the end every read gives 0, so a short input still yields complete headers and
        // queries.
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    int16_t I16() { return static_cast<int16_t>(U8() | U8() << 8); }
};

std::string Base64(const uint8_t* bytes, size_t size) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap for sizes 0 and 1. Four bytes make one
    // full group and leave i at 3, with one byte for the tail.
    for (; i + 2 < size; i += 3) {
        const uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        for (int s = 18; s >= 0; s -= 6) out += alphabet[v >> s & 63];
    }
    if (size - i > 0) {
        // One or two bytes remain here. The single byte 0x4D gives v = 0x4D0000, hence indices 19
        // and 16 and the output "TQ==".
        const bool two = size - i == 2;
        const uint32_t v = bytes[i] << 16 | (two ? bytes[i + 1] << 8 : 0);
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += two ? alphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

void Check(bool condition) {
    // Aborts instead of throwing, so the catch blocks around some checks cannot swallow a failure.
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initialiser runs on the first input only, and sets the cell limit (65536) before
    // any grid is built.
    static const bool once = [] {
        Zemble::Debug::SetConsoleEnabled(false);
        Takrel::GridFindWay::SetMaxCells(1 << 16);
        return true;
    }();
    (void)once;
    Reader in{data, size};
    const int32_t width = in.I16(), height = in.I16(), valuedCount = in.I16();
    const uint8_t flags = in.U8();
    size_t length = static_cast<uint16_t>(in.U8() | in.U8() << 8);
    // The stated count may exceed what is left. Without this clamp the copy would overrun and
    // in.size would wrap below.
    if (length > in.size) length = in.size;
    const std::string text = flags & 1 ? std::string(reinterpret_cast<const char*>(in.data), length) : Base64(in.data, length);
    in.data += length;
    in.size -= length;

    Takrel::GridFindWay grid(width, height, valuedCount);
    bool whole = false;
    try {
        whole = grid.NewLoadData(width, height, text, valuedCount);
    } catch (const Zemble::Exception&) {
        // A load that throws must leave an empty grid, since the queries below still run on it.
        Check(grid.Width() == 0 && grid.Height() == 0);
    }
    Check(!whole || (grid.Width() == width && grid.Height() == height));
    // Widened to 64 bits so that the product itself cannot overflow.
    Check(int64_t{grid.Width()} * grid.Height() <= Takrel::GridFindWay::MaxCells());

    for (int query = 0; query < 64 && in.size > 0; ++query) {
        const uint8_t op = in.U8();
        const int32_t a = in.I16(), b = in.I16(), c = in.I16(), d = in.I16();
        // The top bit also counts towards op % 12: 0x84 is 132, which selects case 0 with the flag
        // set.
        const bool flag = op & 0x80;
        switch (op % 12) {
        case 0:
            if (grid.FindWay(a, b, c, d, flag)) Check(!grid.IsBlock(a, b, flag) && !grid.IsBlock(c, d, flag));
            break;
        case 1:
            grid.GenerateInflexPoints(a);
            // Against the map as it is now: a later query may have loaded another size.
            for (int32_t i = 0; i < grid.GetPathLenth(); ++i) {
                const auto p = grid.GetPathPoint(i);
                Check(p.X >= 0 && p.Y >= 0 && p.X < grid.Width() && p.Y < grid.Height());
            }
            break;
        case 2: grid.SetBlock(a, b); break;
        case 3: grid.RevertBlock(a, b); break;
        case 4: (void)grid.IsWayLine(a, b, c, d, flag); break;
        case 5: {
            const auto p = grid.GetLineEndXY(a, b, c, d, flag);
            // Getting the start point back is accepted even if it is blocked; any other end must
            // be free under the same flag.
            Check((p.X == a && p.Y == b) || !grid.IsBlock(p.X, p.Y, flag));
            break;
        }
        case 6: {
            const auto p = grid.GetLineEndXY2(a, b, c, d, flag);
            Check((p.X == a && p.Y == b) || !grid.IsBlock(p.X, p.Y, flag));
            break;
        }
        // d * 3 reaches beyond the int16 range, yet cannot overflow int32.
        case 7: (void)grid.GetTargetXY(a, b, c, d, d * 3); break;
        case 8: {
            const auto p = grid.FindNearestValidPoint(a, b, c);
            Check((p.X == a && p.Y == b) || !grid.IsBlock(p.X, p.Y, false));
            break;
        }
        case 9:
            (void)grid.IsBlockFindWay(a, b);
            (void)grid.IsInSafeArea(a, b);
            (void)grid.IsHighArea(a, b);
            (void)grid.IsWaterWay(a, b);
            (void)grid.IsWaterRipple(a, b);
            (void)grid.IsTunnelArea(a, b);
            (void)grid.IsBorder(a, b);
            (void)grid.IsStairRipple(a, b);
            break;
        case 10:
            try {
                (void)grid.GetPathPoint(a);
                // Reached only when the call did not throw, so the index must be valid; the
                // handler demands the opposite.
                Check(a >= 0 && a < grid.GetPathLenth());
            } catch (const Zemble::ArgumentOutOfRangeException&) {
                Check(a < 0 || a >= grid.GetPathLenth());
            }
            break;
        default:
            // A second load over the same object: buffers are reused or grown.
            try {
                // The same text is paired with new dimensions, so it need not fit them; a
                // rejection is fine and later queries go on with the grid as it then stands.
                grid.NewLoadData(a, b, text, c);
            } catch (const Zemble::Exception&) {
            }
            break;
        }
    }
    return 0;
}
