// Walk map: loading against liblzma decoding the same stream alone (aim: within 1.1x), and a
// corner-to-corner search against a plain array-indexed queue search with the same
// neighbour rule (aim: within 2x).
#include <benchmark/benchmark.h>
#include <lzma.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "actors/movement/GridFindWay.h"

namespace {

// Encodes with the standard Base64 alphabet and padding. Each full group of three bytes is packed
// into 24 bits and read out as four six-bit indexes, highest first.
std::string Base64(const std::vector<uint8_t>& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Writing the test as i + 2 < size() keeps it right for fewer than two bytes, where size() - 2
    // would wrap around as an unsigned value.
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        for (int s = 18; s >= 0; s -= 6) out += alphabet[v >> s & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One leftover byte gives two characters and two '=', two give three characters and one
        // '='. The byte 0x4D becomes 0x4D0000, whose top two sextets are 19 and 16, so the output
        // is "TQ==".
        const uint32_t v = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += rest == 2 ? alphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::vector<uint8_t> Compress(const std::vector<uint8_t>& cells) {
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 6);
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_encoder(&stream, &options) != LZMA_OK) return {};
    // The slack above the input size lets one lzma_code call with LZMA_FINISH reach the end even
    // when the cells barely compress.
    std::vector<uint8_t> out(cells.size() + cells.size() / 8 + 4096);
    stream.next_in = cells.data();
    stream.avail_in = cells.size();
    stream.next_out = out.data();
    stream.avail_out = out.size();
    const bool done = lzma_code(&stream, LZMA_FINISH) == LZMA_STREAM_END;
    out.resize(done ? out.size() - stream.avail_out : 0);
    lzma_end(&stream);
    // Cuts the eight-byte uncompressed size out of the 13-byte .lzma header. What stays is the
    // properties byte, four dictionary-size bytes and then the compressed data, which is why the
    // reference decoder starts at offset 5.
    out.erase(out.begin() + 5, out.begin() + 13);
    return out;
}

// A walk map of open ground with blocked blobs, water and borders, and some noise.
std::vector<uint8_t> MakeMap(int32_t width, int32_t height) {
    // Cells start as 1, and the fixed seed gives the same map on each run, so timings can be
    // compared.
    std::vector<uint8_t> cells(static_cast<size_t>(width) * height, 1);
    std::mt19937 random(11);
    for (int blob = 0; blob < width / 4; ++blob) {
        const int32_t cx = random() % width, cz = random() % height, r = 4 + random() % 24;
        // Code 0 fills two of the four slots, so about half of the blobs get it.
        const uint8_t code = std::array<uint8_t, 4>{0, 0, 4, 9}[random() % 4];
        // The square around the blob is clipped to the map before the circle test, so a centre
        // near the border cannot index outside the cells.
        for (int32_t z = std::max(0, cz - r); z < std::min(height, cz + r); ++z)
            for (int32_t x = std::max(0, cx - r); x < std::min(width, cx + r); ++x)
                if ((x - cx) * (x - cx) + (z - cz) * (z - cz) < r * r) cells[x + size_t(z) * width] = code;
    }
    // At width 2048 this makes 16,384 writes. They may hit the same cell twice or land inside a
    // blob.
    for (int i = 0; i < width * 8; ++i) cells[random() % cells.size()] = 5;
    return cells;
}

// The members build on one another in declaration order: cells, then stream, then text. Reordering
// them would read a member before it is initialised.
struct LoadFixture {
    static constexpr int32_t kSize = 2048;
    std::vector<uint8_t> cells = MakeMap(kSize, kSize);
    std::vector<uint8_t> stream = Compress(cells);
    std::string text = Base64(stream);
    static const LoadFixture& Get() {
        static const LoadFixture fixture;
        return fixture;
    }
};

// Get() builds the fixture before the timed loop, so compressing and encoding are not measured.
// One grid object is reloaded on each pass.
void BM_LoadWalkMap(benchmark::State& state) {
    const auto& f = LoadFixture::Get();
    const int32_t n = f.kSize * f.kSize;
    Takrel::GridFindWay grid(f.kSize, f.kSize, n);
    for (auto _ : state) benchmark::DoNotOptimize(grid.NewLoadData(f.kSize, f.kSize, f.text, n));
    state.counters["stream_bytes"] = static_cast<double>(f.stream.size());
}
BENCHMARK(BM_LoadWalkMap)->Unit(benchmark::kMillisecond);

// Reference: liblzma alone decoding the same bytes into a preallocated map.
void BM_LzmaDecodeAlone(benchmark::State& state) {
    const auto& f = LoadFixture::Get();
    std::vector<uint8_t> out(f.cells.size());
    for (auto _ : state) {
        lzma_options_lzma options{};
        // The properties byte packs (pb * 5 + lp) * 9 + lc. For 93 this yields lc = 93 % 9 = 3, lp
        // = 10 % 5 = 0 and pb = 93 / 45 = 2.
        options.lc = f.stream[0] % 9;
        options.lp = f.stream[0] / 9 % 5;
        options.pb = f.stream[0] / 45;
        // The dictionary the loader picks: the header's, at most the map size.
        options.dict_size = std::max<uint32_t>(1 << 20, std::min<uint32_t>(f.stream[1] | f.stream[2] << 8 | f.stream[3] << 16 |
                                                                                uint32_t(f.stream[4]) << 24,
                                                                            uint32_t(f.cells.size())));
        // The size field was cut from the stream, so the size is given as unknown (all 64 bits
        // set) and the decoder must accept an end marker instead.
        options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
        options.ext_size_low = options.ext_size_high = UINT32_MAX;
        const lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
        lzma_stream stream = LZMA_STREAM_INIT;
        if (lzma_raw_decoder(&stream, filters) != LZMA_OK) state.SkipWithError("decoder");
        stream.next_in = f.stream.data() + 5;
        stream.avail_in = f.stream.size() - 5;
        stream.next_out = out.data();
        stream.avail_out = out.size();
        // Any result other than LZMA_OK ends the loop, be it the end of the stream or an error.
        while (lzma_code(&stream, LZMA_FINISH) == LZMA_OK) {
        }
        lzma_end(&stream);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_LzmaDecodeAlone)->Unit(benchmark::kMillisecond);

constexpr int32_t kOpen = 1024;

void BM_FindWayCornerToCorner(benchmark::State& state) {
    const std::vector<uint8_t> cells(size_t(kOpen) * kOpen, 1);
    Takrel::GridFindWay grid(kOpen, kOpen, kOpen * kOpen);
    grid.NewLoadData(kOpen, kOpen, Base64(Compress(cells)), kOpen * kOpen);
    for (auto _ : state) benchmark::DoNotOptimize(grid.FindWay(0, 0, kOpen - 1, kOpen - 1, false));
}
BENCHMARK(BM_FindWayCornerToCorner)->Unit(benchmark::kMillisecond);

// Reference: the same first-reach queue search over per-cell arrays.
void BM_PlainQueueSearch(benchmark::State& state) {
    const int32_t w = kOpen, h = kOpen, n = w * h;
    const std::vector<uint8_t> cells(size_t(n), 1);
    // A cost of 0 means not reached yet. A real step adds at least 10000, and the start cell,
    // whose cost stays 0, is closed before its neighbours are looked at.
    std::vector<int64_t> cost(n);
    std::vector<int32_t> parent(n);
    std::vector<uint8_t> closed(n);
    // With every cell set to 1, each step costs the same, so a first-in first-out search never
    // finds a cheaper way to a queued cell. No cell is queued twice, and n entries are enough.
    std::vector<int32_t> queue(size_t(n) + 1);
    static constexpr int32_t dirs[8][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    const int32_t target = (w - 1) + (h - 1) * w;
    for (auto _ : state) {
        // The per-cell arrays are cleared inside the timed loop, so the clearing counts towards
        // the measured time.
        std::fill(cost.begin(), cost.end(), 0);
        std::fill(parent.begin(), parent.end(), -1);
        std::fill(closed.begin(), closed.end(), 0);
        size_t head = 0, tail = 0;
        queue[tail++] = 0;
        bool found = false;
        int32_t taken = 0;
        while (head < tail && !found && taken < 1000000) {
            ++taken;
            const int32_t a = queue[head++];
            const int32_t cx = a % w, cz = a / w;
            closed[a] = 1;
            const int64_t c = cost[a];
            for (const auto& d : dirs) {
                const int32_t nx = cx + d[0], nz = cz + d[1];
                // Must come before the index is computed: nx = -1 with nz = 3 would give 3071, a
                // valid index for the last cell of row 2.
                if (nx < 0 || nz < 0 || nx >= w || nz >= h) continue;
                const int32_t nb = nx + nz * w;
                const uint8_t g = cells[nb];
                if (g == 0 || g == 7 || g == 10 || closed[nb]) continue;
                // The target is tested when it is first seen as a neighbour, not when it is taken
                // from the queue, so the search stops at the first reach without comparing other
                // ways in.
                if (nb == target) {
                    parent[nb] = a;
                    found = true;
                    break;
                }
                const int64_t nc = (g == 5 ? 10000 : 15000) + c;
                if (cost[nb] == 0 || cost[nb] > nc) {
                    cost[nb] = nc;
                    parent[nb] = a;
                    queue[tail++] = nb;
                }
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_PlainQueueSearch)->Unit(benchmark::kMillisecond);

} // namespace
