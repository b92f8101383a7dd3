/*
 * Loads a grid map from Base64 text holding LZMA data, finds ways across it and answers questions
 * about cells and straight lines. NewLoadData decodes the cell codes and has BuildNodes make a
 * node for each non-zero cell, sorted by column and then row. FindWay resets the nodes and runs
 * Search, which leaves a chain of parents from the target back to the start. GenerateInflexPoints
 * must follow to turn that chain into the points GetPathPoint returns. The line and nearest-point
 * methods need no search.
 */
#include "actors/movement/GridFindWay.h"

#include <lzma.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

namespace {

// 64 * 2^20 is 67,108,864 cells. All GridFindWay objects share this limit, so SetMaxCells affects
// every later constructor call and load.
int64_t maxCells = int64_t{64} << 20;

// Steps as {x, z}. Search fills its neighbour array in this order and GetDirectionIndex returns a
// position in it, so the rows cannot be reordered alone.
constexpr int32_t kDirections[8][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}};

int8_t Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<int8_t>(c - 'A');
    if (c >= 'a' && c <= 'z') return static_cast<int8_t>(c - 'a' + 26);
    if (c >= '0' && c <= '9') return static_cast<int8_t>(c - '0' + 52);
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool Base64Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Standard Base64 with padding and zero unused bits. Spaces, tabs and line breaks (map files
// are often wrapped) are left out first; nothing else may follow the padding. On error names
// the offending offset in the text without them.
bool DecodeBase64(std::string_view text, std::vector<uint8_t>& out, size_t& size) {
    size = 0;
    std::string compact;
    if (std::any_of(text.begin(), text.end(), Base64Space)) {
        compact.reserve(text.size());
        for (char c : text)
            if (!Base64Space(c)) compact += c;
        text = compact;
    }
    if (text.size() % 4 != 0) {
        Zemble::Debug::LogErrorFormat("[GridFindWay] LoadData: Base64 text of {0} characters is not a multiple of 4", text.size());
        return false;
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    // Four characters carry three bytes, less one for each '=': "QUI=" has padding 1 and gives 4 /
    // 4 * 3 - 1 = 2 bytes.
    const size_t bytes = text.size() / 4 * 3 - padding;
    if (out.size() < bytes) out.resize(bytes);
    const size_t body = text.size() - padding;
    uint32_t acc = 0;
    int bits = 0;
    for (size_t i = 0; i < body; ++i) {
        const int8_t v = Base64Value(text[i]);
        if (v < 0) {
            Zemble::Debug::LogErrorFormat("[GridFindWay] LoadData: invalid Base64 character at offset {0}", i);
            return false;
        }
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out[size++] = static_cast<uint8_t>(acc >> bits);
        }
    }
    // Padding leaves 2 or 4 unused bits. "QUI=" ends in 00 and passes; "QUJ=" holds the same two
    // bytes but ends in 01 and is refused.
    if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) {
        Zemble::Debug::LogErrorFormat("[GridFindWay] LoadData: invalid Base64 character at offset {0}", body - 1);
        return false;
    }
    return true;
}

const char* LzmaReason(lzma_ret ret) {
    switch (ret) {
    case LZMA_DATA_ERROR: return "LZMA_DATA_ERROR: compressed data is corrupt";
    case LZMA_BUF_ERROR: return "LZMA_BUF_ERROR: the stream ends without its end marker";
    case LZMA_MEM_ERROR: return "LZMA_MEM_ERROR: cannot allocate memory";
    case LZMA_OPTIONS_ERROR: return "LZMA_OPTIONS_ERROR: unsupported options";
    case LZMA_MEMLIMIT_ERROR: return "LZMA_MEMLIMIT_ERROR: memory limit reached";
    case LZMA_FORMAT_ERROR: return "LZMA_FORMAT_ERROR: unknown format";
    default: return "LZMA_PROG_ERROR: decoder error";
    }
}

// Round half to even, kept inside a range where the casts are defined; anything that far
// out lies outside every map.
int64_t RoundProbe(double v) {
    v = std::nearbyint(v);
    // Written as a negated test so that NaN, which fails every such comparison, lands here too.
    if (!(v > -4.0e18)) return std::numeric_limits<int64_t>::min() / 2;
    if (v > 4.0e18) return std::numeric_limits<int64_t>::max() / 2;
    return static_cast<int64_t>(v);
}

// Walks a straight line in steps of length 1: (ux, uz) is the unit direction, and X and Z round
// the position after e steps to a cell. From (0, 0) to (3, 4) the length is 5, and steps 1 to 4
// give (1, 1), (1, 2), (2, 2) and (2, 3). The end points must differ, or the division by a length
// of 0 yields NaN.
struct Line {
    double x, z, ux, uz, length;
    Line(int64_t x0, int64_t z0, int64_t x1, int64_t z1) : x(double(x0)), z(double(z0)) {
        const double dx = double(x1 - x0), dz = double(z1 - z0);
        length = std::sqrt(dx * dx + dz * dz);
        ux = dx / length;
        uz = dz / length;
    }
    int64_t X(int64_t e) const { return RoundProbe(x + ux * double(e)); }
    int64_t Z(int64_t e) const { return RoundProbe(z + uz * double(e)); }
};

} // namespace

int64_t GridFindWay::MaxCells() { return maxCells; }
void GridFindWay::SetMaxCells(int64_t cells) { maxCells = std::max<int64_t>(1, cells); }

GridFindWay::GridFindWay(int32_t width, int32_t height, int32_t valuedCount) {
    const int64_t n = int64_t{width} * height;
    if (width > 0 && height > 0 && n <= maxCells) {
        cells_.resize(static_cast<size_t>(n));
        columnStart_.resize(static_cast<size_t>(width) + 1);
    }
    if (valuedCount > 0 && valuedCount <= maxCells) nodes_.resize(static_cast<size_t>(valuedCount));
    pathPoints_.reserve(256);
    // The ring's size must stay a power of two, because Push and Search wrap positions with &
    // (size - 1).
    queue_.resize(1024);
}

// Forgets the map, the dynamic blocks and the path but keeps the large arrays for the next load. A
// target of -1 makes GenerateInflexPoints return without points.
void GridFindWay::Clear() {
    width_ = 0;
    height_ = 0;
    nodeCount_ = 0;
    if (!columnStart_.empty()) columnStart_[0] = 0;
    dynamicBlocks_.clear();
    targetX_ = targetZ_ = -1;
    pathPoints_.clear();
}

// Returns true only when the data filled the map exactly. From Clear on, a failure leaves no map
// loaded, with one exception: data that ends early is padded with zeros and stays loaded although
// the result is false.
bool GridFindWay::NewLoadData(int32_t width, int32_t height, std::string_view text, int32_t valuedCount) {
    if (valuedCount < 1) {
        // Refused before anything is touched: the map loaded before stays usable.
        Zemble::Debug::LogError("valuedCount 错误，A星寻路初始化失败！");
        return false;
    }
    Clear();
    size_t size = 0;
    if (!DecodeBase64(text, inputStream_, size)) return false;
    if (size < 5) throw Zemble::Exception("input .lzma is too short");

    // The product needs 64 bits: 70000 * 70000 is 4,900,000,000. The row limit checked next
    // matters because BuildNodes stores a node's row as an int16_t.
    const int64_t n = int64_t{width} * height;
    if (width < 1 || height < 1 || height > kMaxHeight || n > maxCells) {
        Zemble::Debug::LogErrorFormat("[GridFindWay] LoadData: map size {0} x {1} is outside 1 .. {2} cells, at most {3} rows",
                                      width, height, maxCells, kMaxHeight);
        return false;
    }
    const uint8_t properties = inputStream_[0];
    // The byte is (pb * 5 + lp) * 9 + lc, so 225 is the first value out of range. 93 means lc 3,
    // lp 0 and pb 2.
    if (properties >= 225 || properties % 9 + properties / 9 % 5 > 4) {
        Zemble::Debug::LogErrorFormat("[GridFindWay] LoadData: LZMA properties byte {0} is invalid (lc + lp above 4 or pb above 4)",
                                      int(properties));
        return false;
    }
    if (n > static_cast<int64_t>(cells_.size())) {
        cells_.assign(static_cast<size_t>(n), 0);
        Zemble::Debug::LogErrorFormat("[GridFindWay] LoadData，内存严重问题!!! 请预先构建一个足够大的数，防止扩充，{0} {1}", width, height);
    }
    // Larger dictionaries in the header are honoured up to the map size: no back reference
    // can reach further than that.
    uint32_t headerDictionary = 0;
    // The size is stored lowest byte first, hence the countdown: bytes 00 00 10 00 give 0x100000,
    // or 1,048,576.
    for (int i = 4; i >= 1; --i) headerDictionary = (headerDictionary << 8) | inputStream_[i];
    const uint32_t dictionary =
        std::max<uint32_t>(kDictionarySize, static_cast<uint32_t>(std::min<int64_t>(headerDictionary, n)));

    int64_t decoded = 0;
    if (!Decode(inputStream_.data(), size, dictionary, n, decoded)) return false;
    if (decoded != n) {
        Zemble::Debug::LogErrorFormat("[GridFindWay] LoadData，严重Bug!!!，格子数据有问题 {0} {1} {2}", decoded, width, height);
        // decoded is below n here, since Decode refuses longer data. Zeroing the rest also wipes
        // what an earlier map left in the array.
        std::memset(cells_.data() + decoded, 0, static_cast<size_t>(n - decoded));
    }
    width_ = width;
    height_ = height;
    if (!BuildNodes(valuedCount)) {
        Clear();
        return false;
    }
    return decoded == n;
}

// Decodes the bytes after the five-byte header straight into cells_, which must already hold that
// many cells. Data that ends properly but early still returns true; the caller sees it from
// decoded.
bool GridFindWay::Decode(const uint8_t* data, size_t size, uint32_t dictionarySize, int64_t cells, int64_t& decoded) {
    lzma_options_lzma options{};
    const uint8_t properties = data[0];
    options.lc = properties % 9;
    options.lp = properties / 9 % 5;
    options.pb = properties / 45;
    options.dict_size = dictionarySize;
    options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    // Unknown size: the end marker is required.
    options.ext_size_low = UINT32_MAX;
    options.ext_size_high = UINT32_MAX;
    const lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};

    lzma_stream stream = LZMA_STREAM_INIT;
    lzma_ret ret = lzma_raw_decoder(&stream, filters);
    if (ret != LZMA_OK) {
        Zemble::Debug::LogErrorFormat("[GridFindWay] LoadData: the map data cannot be decoded ({0})", LzmaReason(ret));
        lzma_end(&stream);
        return false;
    }
    stream.next_in = data + 5;
    stream.avail_in = size - 5;
    stream.next_out = cells_.data();
    stream.avail_out = static_cast<size_t>(cells);
    // The map is filled first; a byte decoded past it means the stream is too long.
    uint8_t spare = 0;
    bool full = false, overflow = false;
    for (;;) {
        // All input is present from the start, hence LZMA_FINISH. If it runs out before the end
        // marker, the decoder stops reporting LZMA_OK and the loop ends.
        ret = lzma_code(&stream, LZMA_FINISH);
        if (ret != LZMA_OK) break;
        if (stream.avail_out == 0) {
            if (full) break;
            full = true;
            stream.next_out = &spare;
            stream.avail_out = 1;
        }
    }
    if (full && stream.avail_out == 0) overflow = true;
    // Once full is set, next_out points at spare and no longer into cells_, so the subtraction
    // would mean nothing.
    decoded = full ? cells : stream.next_out - cells_.data();
    lzma_end(&stream);
    if (overflow) {
        Zemble::Debug::LogErrorFormat("[GridFindWay] LoadData: the map data decodes to more than {0} cells", cells);
        return false;
    }
    if (ret != LZMA_STREAM_END) {
        Zemble::Debug::LogErrorFormat("[GridFindWay] LoadData: the map data cannot be decoded ({0}) after {1} cells",
                                      LzmaReason(ret), decoded);
        return false;
    }
    return true;
}

// Makes a node for each non-zero cell, ascending by row within its column; LowerBound and Search
// rely on that order. valuedCount may be higher than the number of such cells, but a lower one
// fails the load.
bool GridFindWay::BuildNodes(int32_t valuedCount) {
    const size_t w = static_cast<size_t>(width_);
    if (columnStart_.size() < w + 1) columnStart_.resize(w + 1);
    if (columnFill_.size() < w) columnFill_.resize(w);
    // Count per column row by row (the cells are stored row-major), then place each node.
    std::fill_n(columnFill_.begin(), w, 0);
    int32_t* counts = columnFill_.data();
    const uint8_t* row = cells_.data();
    for (int32_t z = 0; z < height_; ++z, row += w)
        for (size_t x = 0; x < w; ++x) counts[x] += row[x] != 0;
    int64_t total = 0;
    for (size_t x = 0; x < w; ++x) total += counts[x];
    if (total > valuedCount) {
        Zemble::Debug::LogErrorFormat("valuedCount 错误，A星寻路初始化失败！{0} {1}", valuedCount, total);
        return false;
    }
    const size_t wanted = static_cast<size_t>(std::min<int64_t>(valuedCount, int64_t{width_} * height_));
    if (nodes_.size() < wanted) {
        Zemble::Debug::LogErrorFormat("[GridFindWay] LoadData，GridCell 内存严重问题!!! 请预先构建一个足够大的数，防止扩充，{0} {1}",
                                      nodes_.size(), valuedCount);
        nodes_.assign(wanted, GridNode{});
    }
    // Turns counts into start positions: counts of 2, 0 and 3 give columnStart_ 0, 2, 2, 5, and an
    // empty column starts where the next one does. counts then holds the next free place in each
    // column.
    int32_t running = 0;
    for (size_t x = 0; x < w; ++x) {
        columnStart_[x] = running;
        const int32_t count = counts[x];
        counts[x] = running;
        running += count;
    }
    columnStart_[w] = running;
    nodeCount_ = running;
    // Only the rows are written here: every search resets the rest first.
    GridNode* nodes = nodes_.data();
    // A band of columns at a time, so the nodes are written as a few sequential streams.
    constexpr size_t band = 32;
    for (size_t x0 = 0; x0 < w; x0 += band) {
        const size_t x1 = std::min(w, x0 + band);
        row = cells_.data();
        for (int32_t z = 0; z < height_; ++z, row += w)
            for (size_t x = x0; x < x1; ++x)
                if (row[x] != 0) nodes[counts[x]++].z = static_cast<int16_t>(z);
    }
    // Room for the open list of a search over an open map, so searches do not allocate.
    size_t ring = queue_.size();
    // A 200 x 300 map without zero cells has 60,000 nodes, so min(60,001, 4 * 500 + 64) = 2,064
    // entries are wanted and a ring of 1024 doubles to 4096.
    const size_t wantRing = std::min<size_t>(static_cast<size_t>(nodeCount_) + 1, 4 * (w + height_) + 64);
    while (ring < wantRing) ring *= 2;
    if (ring != queue_.size()) queue_.resize(ring);
    return true;
}

bool GridFindWay::IsDynamicBlock(int64_t index) const {
    return !dynamicBlocks_.empty() && dynamicBlocks_.count(static_cast<int32_t>(index)) != 0;
}

// The strict test, used for the ends of a way and for lines. Code 10 blocks unless highArea is
// set. Search is looser and passes through codes 3 and 9, so a way it finds can hold cells that
// this method calls blocked.
bool GridFindWay::Blocked(int64_t x, int64_t z, bool highArea) const {
    if (!Inside(x, z)) return true;
    if (IsDynamicBlock(x + z * width_)) return true;
    const uint8_t g = CodeAt(x, z);
    return g == 0 || g == 3 || g == 7 || g == 9 || (g == 10 && !highArea);
}

bool GridFindWay::IsBlock(int32_t x, int32_t z, bool highArea) const { return Blocked(x, z, highArea); }

bool GridFindWay::IsBlockFindWay(int32_t x, int32_t z) const {
    if (!Inside(x, z) || IsDynamicBlock(int64_t{x} + int64_t{z} * width_)) return true;
    const uint8_t g = CodeAt(x, z);
    return g == 0 || g == 7;
}

// Outside the map this test and IsHighArea answer true, while those from IsWaterWay to
// IsStairRipple answer false.
bool GridFindWay::IsInSafeArea(int32_t x, int32_t z) const { return !Inside(x, z) || CodeAt(x, z) == 2; }
bool GridFindWay::IsHighArea(int32_t x, int32_t z) const { return !Inside(x, z) || CodeAt(x, z) == 10; }
bool GridFindWay::IsWaterWay(int32_t x, int32_t z) const { return Inside(x, z) && CodeAt(x, z) == 4; }
bool GridFindWay::IsWaterRipple(int32_t x, int32_t z) const { return Inside(x, z) && CodeAt(x, z) == 6; }
bool GridFindWay::IsTunnelArea(int32_t x, int32_t z) const { return Inside(x, z) && CodeAt(x, z) == 8; }
bool GridFindWay::IsBorder(int32_t x, int32_t z) const { return Inside(x, z) && CodeAt(x, z) == 9; }
bool GridFindWay::IsStairRipple(int32_t x, int32_t z) const { return Inside(x, z) && CodeAt(x, z) == 11; }

// Blocks a cell on top of its loaded code, and RevertBlock takes away that block alone. Clear
// drops all of them, so they must be set again after a new load.
void GridFindWay::SetBlock(int32_t x, int32_t z) {
    const int64_t index = int64_t{x} + int64_t{z} * width_;
    if (index >= 0 && index < int64_t{width_} * height_) dynamicBlocks_.insert(static_cast<int32_t>(index));
}

void GridFindWay::RevertBlock(int32_t x, int32_t z) {
    const int64_t index = int64_t{x} + int64_t{z} * width_;
    if (index >= std::numeric_limits<int32_t>::min() && index <= std::numeric_limits<int32_t>::max())
        dynamicBlocks_.erase(static_cast<int32_t>(index));
}

// First node index in the column at or after row z, found by galloping from the hint.
int32_t GridFindWay::LowerBound(int32_t column, int32_t z, int32_t hint) const {
    // The result is the column's end when no row reaches z, so callers must check it before
    // reading the node. The hint affects speed only and may lie outside the column.
    int32_t lo = columnStart_[column], hi = columnStart_[column + 1];
    hint = std::clamp(hint, lo, hi);
    const GridNode* nodes = nodes_.data();
    // From a hint before the answer, jump ahead by 1, 2, 4 and so on until a row reaches z, then
    // let the halving loop search the last gap. The other branch does the same backwards.
    if (hint < hi && nodes[hint].z < z) {
        int32_t step = 1;
        lo = hint + 1;
        while (lo + step - 1 < hi && nodes[lo + step - 1].z < z) {
            lo += step;
            step *= 2;
        }
        hi = std::min(hi, lo + step - 1);
    } else {
        int32_t step = 1;
        hi = hint;
        while (hi - step >= lo && nodes[hi - step].z >= z) {
            hi -= step;
            step *= 2;
        }
        lo = std::max(lo, hi - step + 1);
    }
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (nodes[mid].z < z) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

// Gives -1 outside the map and for cells loaded with code 0, which have no node. Dynamic blocks
// make no difference, as they leave the nodes alone.
int32_t GridFindWay::FindNodeIndex(int32_t x, int32_t z) const {
    if (!Inside(x, z)) return -1;
    const int32_t i = LowerBound(x, z, columnStart_[x]);
    return i < columnStart_[x + 1] && nodes_[i].z == z ? i : -1;
}

void GridFindWay::Push(int32_t cell, int32_t node) {
    if (queueSize_ == queue_.size()) {
        // Grows only when cells are queued again with lower costs; kept for later searches.
        std::vector<QueueEntry> bigger(queue_.size() * 2);
        for (size_t i = 0; i < queueSize_; ++i) bigger[i] = queue_[(queueHead_ + i) & (queue_.size() - 1)];
        queue_.swap(bigger);
        queueHead_ = 0;
    }
    queue_[(queueHead_ + queueSize_) & (queue_.size() - 1)] = QueueEntry{cell, node};
    ++queueSize_;
}

// A refused request, such as a start equal to the target, changes nothing, so the target and the
// parent chain of the search before it remain.
bool GridFindWay::FindWay(int32_t sx, int32_t sz, int32_t tx, int32_t tz, bool highArea) {
    if (!Inside(sx, sz) || !Inside(tx, tz) || (sx == tx && sz == tz) || Blocked(sx, sz, highArea) ||
        Blocked(tx, tz, highArea))
        return false;
    targetX_ = tx;
    targetZ_ = tz;
    queueHead_ = queueSize_ = 0;
    // Cost 0 stands for a cell not reached yet and parent -1 for the end of a chain, so values
    // left from the last search would mislead this one.
    for (GridNode* node = nodes_.data(), *end = node + nodeCount_; node != end; ++node) {
        node->cost = 0;
        node->parent = -1;
        node->closed = false;
    }
    return Search(sx + sz * width_, highArea);
}

// Spreads from the start through a first-in, first-out queue and stops as soon as the target turns
// up as a neighbour. Costs decide which parent a waiting cell keeps, not which cell is taken next,
// so the way found need not be the cheapest.
bool GridFindWay::Search(int32_t startCell, bool highArea) {
    const int32_t w = width_, h = height_;
    const int32_t target = targetX_ + targetZ_ * w;
    GridNode* nodes = nodes_.data();
    const uint8_t* cells = cells_.data();
    const bool anyDynamic = !dynamicBlocks_.empty();
    Push(startCell, FindNodeIndex(startCell % w, startCell / w));
    int32_t taken = 0;
    while (queueSize_ > 0) {
        if (taken == kMaxSearchEntries) return false;
        ++taken;
        const QueueEntry entry = queue_[queueHead_];
        queueHead_ = (queueHead_ + 1) & (queue_.size() - 1);
        --queueSize_;
        const int32_t a = entry.cell, k = entry.node;
        const int32_t cz = nodes[k].z, cx = a - cz * w;
        nodes[k].closed = true;
        const int64_t c = nodes[k].cost;

        // Node indices of the eight neighbours, in the order of the direction table; the
        // neighbouring columns are searched once each, from this node's rank in its column.
        int32_t neighbour[8];
        const int32_t rank = k - columnStart_[cx];
        int32_t side[2][3]; // [left/right][row cz-1, cz, cz+1]
        for (int s = 0; s < 2; ++s) {
            const int32_t nx = cx + (s == 0 ? -1 : 1);
            side[s][0] = side[s][1] = side[s][2] = -1;
            if (nx < 0 || nx >= w) continue;
            // Columns alike in shape put the row at the same rank: try that first.
            const int32_t begin = columnStart_[nx], end = columnStart_[nx + 1];
            const int32_t guess = begin + rank - 1;
            int32_t i;
            // The second case also needs the entry before it to have a row below cz - 1, or to be
            // absent: only then is there surely no node at cz - 1.
            if (guess >= begin && guess < end && nodes[guess].z == cz - 1) i = guess;
            else if (guess + 1 >= begin && guess + 1 < end && nodes[guess + 1].z == cz && (guess + 1 == begin || nodes[guess].z < cz - 1))
                i = guess + 1;
            else i = LowerBound(nx, cz - 1, guess);
            for (int r = 0; r < 3 && i < end; ++r)
                if (nodes[i].z == cz - 1 + r) side[s][r] = i++;
        }
        neighbour[0] = side[1][1];
        // A column's nodes are consecutive, so a non-zero cell one row on is the very next node
        // and needs no lookup.
        neighbour[1] = cz + 1 < h && cells[a + w] != 0 ? k + 1 : -1;
        neighbour[2] = side[0][1];
        neighbour[3] = cz > 0 && cells[a - w] != 0 ? k - 1 : -1;
        neighbour[4] = side[0][2];
        neighbour[5] = side[1][2];
        neighbour[6] = side[1][0];
        neighbour[7] = side[0][0];

        for (int d = 0; d < 8; ++d) {
            const int32_t nk = neighbour[d];
            if (nk < 0) continue;
            const int32_t n = a + kDirections[d][0] + kDirections[d][1] * w;
            uint8_t g = cells[n];
            if (anyDynamic && dynamicBlocks_.count(n) != 0) g = 0;
            if (g == 0 || g == 7 || (g == 10 && !highArea)) continue;
            GridNode& node = nodes[nk];
            if (node.closed) continue;
            if (n == target) {
                node.parent = a;
                return true;
            }
            // A step into code 5 costs 10000 and into any other code 15000, straight or diagonal
            // alike. Three steps over code 5 thus equal two over other codes.
            const int64_t cost = (g == 5 ? 10000 : 15000) + c;
            if (node.cost == 0 || node.cost > cost) {
                node.cost = cost;
                node.parent = a;
                Push(n, nk);
            }
        }
    }
    return false;
}

int32_t GridFindWay::ParentOf(int32_t cell) const {
    const int32_t k = FindNodeIndex(cell % width_, cell / width_);
    if (k < 0) return -1;
    const int32_t p = nodes_[k].parent;
    return p >= 0 && p < width_ * height_ ? p : -1;
}

int32_t GridFindWay::GetDirectionIndex(int32_t cell, int32_t parent) const {
    if (parent < 0) return -1;
    const int32_t dx = cell % width_ - parent % width_, dz = cell / width_ - parent / width_;
    for (int d = 0; d < 8; ++d)
        if (kDirections[d][0] == dx && kDirections[d][1] == dz) return d;
    return -1;
}

// Turns the parent chain into corner points, stored from the target's end backwards. After a
// failed search the target has no parent, and the list stays empty.
void GridFindWay::GenerateInflexPoints(int32_t maxDistance) {
    pathPoints_.clear();
    if (!Inside(targetX_, targetZ_)) return;
    const int32_t w = width_;
    const int32_t target = targetX_ + targetZ_ * w;
    // A chain never holds more cells than there are nodes, so that bounds both walks.
    const int64_t limit = int64_t{nodeCount_} + 1;
    int32_t end = target;
    // Drops the last part of the way near the target. With maxDistance 2 and a straight row ending
    // at x = 10, cells 9 and 8 have squared distances 1 and 4 and are passed; 7 has 9, so the way
    // ends at 8.
    if (maxDistance >= 1) {
        const int64_t m2 = int64_t{maxDistance} * maxDistance;
        for (int64_t steps = 0; steps < limit; ++steps) {
            const int32_t p = ParentOf(end);
            if (p < 0) break;
            const int64_t dx = p % w - targetX_, dz = p / w - targetZ_;
            if (dx * dx + dz * dz > m2) break;
            end = p;
        }
    }
    int32_t previous = -1;
    int32_t cell = end;
    for (int64_t steps = 0; steps < limit && cell >= 0; ++steps) {
        const int32_t parent = ParentOf(cell);
        const int32_t d = GetDirectionIndex(cell, parent);
        // Keeps a point where the direction changes. A way (2, 2), (3, 2), (4, 2), (5, 3) gives
        // (5, 3), (4, 2) and (2, 2); the start is added because its direction is -1. If end is
        // already the start, nothing is added.
        if (d != previous) pathPoints_.emplace_back(cell % w, cell / w);
        previous = d;
        cell = parent;
    }
    // One greedy smoothing pass: a point between two that see each other goes.
    constexpr int32_t removed = std::numeric_limits<int32_t>::min();
    const size_t count = pathPoints_.size();
    // After a removal i jumps two on, so a marked point is never an end of the next test. Of five
    // points that all see each other, 1 and 3 go.
    for (size_t i = 0; i + 2 < count;) {
        const GridPoint& a = pathPoints_[i];
        const GridPoint& b = pathPoints_[i + 2];
        if (IsWayLine(a.X, a.Y, b.X, b.Y, false)) {
            pathPoints_[i + 1].X = removed;
            i += 2;
        } else {
            i += 1;
        }
    }
    pathPoints_.erase(std::remove_if(pathPoints_.begin(), pathPoints_.end(), [](const GridPoint& p) { return p.X == removed; }),
                      pathPoints_.end());
}

// Index 0 is the point nearest the start, as the list is stored backwards.
GridPoint GridFindWay::GetPathPoint(int32_t index) const {
    if (index < 0 || index >= GetPathLenth())
        throw Zemble::ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of the collection.");
    return pathPoints_[pathPoints_.size() - 1 - static_cast<size_t>(index)];
}

bool GridFindWay::IsWayLine(int32_t x0, int32_t z0, int32_t x1, int32_t z1, bool highArea) const {
    if (Blocked(x1, z1, highArea)) return false;
    if (x0 == x1 && z0 == z1) return true;
    const Line line(x0, z0, x1, z1);
    // Every probe outside the map is blocked, so the walk ends within the map's size.
    for (int64_t e = 1; double(e) < line.length; ++e)
        if (Blocked(line.X(e), line.Z(e), highArea)) return false;
    return true;
}

// Gives the last free cell before an obstacle, or the start if the first step is blocked. The
// steps end before the full length, so a clear line from (0, 0) to (5, 0) gives (4, 0).
GridPoint GridFindWay::GetLineEndXY(int32_t x0, int32_t z0, int32_t x1, int32_t z1, bool highArea) const {
    GridPoint result(x0, z0);
    if (x0 == x1 && z0 == z1) return result;
    const Line line(x0, z0, x1, z1);
    for (int64_t e = 1; double(e) < line.length; ++e) {
        const int64_t x = line.X(e), z = line.Z(e);
        if (Blocked(x, z, highArea)) break;
        result = GridPoint(static_cast<int32_t>(x), static_cast<int32_t>(z));
    }
    return result;
}

// Walks from the far point back towards (x0, z0) and returns the first free cell, the far point
// included. If there is none, (x0, z0) comes back untested.
GridPoint GridFindWay::GetLineEndXY2(int32_t x0, int32_t z0, int32_t x1, int32_t z1, bool highArea) const {
    GridPoint result(x0, z0);
    if (x0 == x1 && z0 == z1) return result;
    const Line line(x1, z1, x0, z0);
    // Only steps whose probe can land in the map are tried (one step of margin each side):
    // a far end point must not cost a walk across empty space.
    double from = 0, to = line.length;
    const double bounds[2][3] = {{line.x, line.ux, double(width_)}, {line.z, line.uz, double(height_)}};
    for (const auto& b : bounds) {
        if (b[1] == 0) {
            if (b[0] < -0.5 || b[0] > b[2] - 0.5) return result;
            continue;
        }
        // Positions from -0.5 to width - 0.5 round into the map, give or take the edges. With a
        // width of 100, a far point at x = 1000 and direction -1, that is steps 900.5 to 1000.5,
        // so with the margin the loop starts at 899.
        double e0 = (-0.5 - b[0]) / b[1], e1 = (b[2] - 0.5 - b[0]) / b[1];
        if (e0 > e1) std::swap(e0, e1);
        from = std::max(from, e0 - 1);
        to = std::min(to, e1 + 1);
    }
    if (from > to) return result;
    for (int64_t e = static_cast<int64_t>(std::max(0.0, std::floor(from))); double(e) < line.length && double(e) <= to; ++e) {
        const int64_t x = line.X(e), z = line.Z(e);
        if (!Blocked(x, z, highArea)) return GridPoint(static_cast<int32_t>(x), static_cast<int32_t>(z));
    }
    return result;
}

// Walks from (x1, z1) towards (x0, z0), using up one unit of range per step and keeping the last.
// From x = 0 to x = 10 in a clear row, range 4 gives x = 7 with range 1 left. An obstacle ends the
// walk earlier with more range left, and a start already in range is returned with 0.
GridFindWay::TargetResult GridFindWay::GetTargetXY(int32_t x0, int32_t z0, int32_t x1, int32_t z1, int32_t range) const {
    const __int128 dx = int64_t{x1} - x0, dz = int64_t{z1} - z0;
    if (__int128{range} * range >= dx * dx + dz * dz) return TargetResult{x0, z0, 0};
    TargetResult result{x1, z1, range};
    const Line line(x1, z1, x0, z0);
    for (int64_t e = 1; result.range >= 2; ++e) {
        const int64_t x = line.X(e), z = line.Z(e);
        if (Blocked(x, z, false)) break;
        result.x = static_cast<int32_t>(x);
        result.z = static_cast<int32_t>(z);
        --result.range;
    }
    return result;
}

// Tries eight cells per ring, its corners and the middles of its sides. The given point comes back
// when it is free but also when nothing was found, so the result can still be blocked.
GridPoint GridFindWay::FindNearestValidPoint(int32_t x, int32_t z, int32_t radius) const {
    if (!Blocked(x, z, false) || radius < 1) return GridPoint(x, z);
    // Past this ring every tested cell lies outside the map.
    const int64_t reach = std::max({int64_t{width_} - x, int64_t{x} + 1, int64_t{height_} - z, int64_t{z} + 1});
    const int64_t last = std::min<int64_t>(radius, reach);
    // The ring's eight probes in their order, as steps per ring.
    static constexpr int kSteps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {-1, 1}};
    // For each probe, the rings on which it lies inside the map: a point far outside walks no
    // ring that tests nothing but outside cells.
    const auto inside = [](int64_t at, int step, int64_t size, int64_t& lo, int64_t& hi) {
        if (step == 0) {
            if (at < 0 || at >= size) hi = lo - 1;
        } else if (step > 0) {
            lo = std::max(lo, -at);
            hi = std::min(hi, size - 1 - at);
        } else {
            lo = std::max(lo, at - size + 1);
            hi = std::min(hi, at);
        }
    };
    int64_t from[8], to[8];
    int64_t first = last + 1;
    for (int k = 0; k < 8; ++k) {
        from[k] = 1;
        to[k] = last;
        // With width 100, x = -10 and step 1, x is inside on rings 10 to 109, and last may cut
        // that shorter.
        inside(x, kSteps[k][0], width_, from[k], to[k]);
        inside(z, kSteps[k][1], height_, from[k], to[k]);
        if (from[k] <= to[k]) first = std::min(first, from[k]);
    }
    for (int64_t i = first; i <= last;) {
        int64_t next = last + 1;
        bool any = false;
        for (int k = 0; k < 8; ++k) {
            if (from[k] > to[k]) continue;
            if (i < from[k]) {
                next = std::min(next, from[k]);
                continue;
            }
            if (i > to[k]) continue;
            any = true;
            const int64_t px = x + kSteps[k][0] * i, pz = z + kSteps[k][1] * i;
            if (!Blocked(px, pz, false)) return GridPoint(static_cast<int32_t>(px), static_cast<int32_t>(pz));
        }
        // With no probe inside on this ring, jump to the nearest ring where one enters; if there
        // is none, next is last + 1 and the loop ends.
        i = any ? i + 1 : next;
    }
    return GridPoint(x, z);
}

} // namespace Takrel
