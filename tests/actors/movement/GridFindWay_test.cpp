/*
 * Tests the walk map from its packed text through to finished paths. A map is a Base64 text
 * holding an LZMA stream with one code byte per cell, stored row by row; loading it builds a node
 * for each non-zero cell. FindWay searches those nodes and leaves its result in the grid, and
 * GenerateInflexPoints turns that result into the points read through GetPathPoint, so the two
 * must be called in that order. Line, target and nearest-cell queries work on the codes without a
 * search. Small maps are drawn as strings, and larger or random ones are built in code and
 * compared with simple reference walks.
 */
#include "actors/movement/GridFindWay.h"

#include <gtest/gtest.h>
#include <lzma.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/base/Errors.h"
#include "support/AllocationCount.h"
#include "WalkMapFixture.h"
#include "support/LogCapture.h"

using testsupport::allocations;
using testsupport::countAllocations;

namespace {

using Takrel::GridFindWay;
using Takrel::GridPoint;

using actortests::Base64;
using actortests::Compress;
using actortests::MapText;

// Rows from z = 0 down; '0'-'9' are codes 0-9, 'a' 10, 'b' 11, 'z' 200 (an unlisted code).
struct AsciiMap {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> cells;
    // The width comes from the first row, so there must be at least one row and all rows must be
    // equally long; otherwise the cell count would not match width x height.
    explicit AsciiMap(std::vector<std::string> rows) {
        height = static_cast<int32_t>(rows.size());
        width = static_cast<int32_t>(rows[0].size());
        for (const auto& row : rows)
            for (char c : row) cells.push_back(c == 'a' ? 10 : c == 'b' ? 11 : c == 'z' ? 200 : static_cast<uint8_t>(c - '0'));
    }
};

// The grid is built at exactly the size of the map, which keeps the buffer growth messages out of
// tests that capture the log.
std::unique_ptr<GridFindWay> Load(const AsciiMap& map) {
    auto grid = std::make_unique<GridFindWay>(map.width, map.height, map.width * map.height);
    EXPECT_TRUE(grid->NewLoadData(map.width, map.height, MapText(map.cells), map.width * map.height));
    return grid;
}

// Reads the points left by the last GenerateInflexPoints, start first and target last.
std::vector<GridPoint> Path(const GridFindWay& grid) {
    std::vector<GridPoint> points;
    for (int32_t i = 0; i < grid.GetPathLenth(); ++i) points.push_back(grid.GetPathPoint(i));
    return points;
}

// The cell limit is static and applies to every grid, so the former value is put back on leaving
// the scope, also when an assertion returns early.
struct MaxCellsScope {
    // Member initialisers run before the constructor body, so this reads the limit before it is
    // changed.
    int64_t saved = GridFindWay::MaxCells();
    explicit MaxCellsScope(int64_t cells) { GridFindWay::SetMaxCells(cells); }
    ~MaxCellsScope() { GridFindWay::SetMaxCells(saved); }
};

// ---- loading ----

TEST(GridFindWayLoad, LoadsAWholeMapWithNodesPerNonZeroCell) {
    AsciiMap map({"10a", "0z1"});
    GridFindWay grid(3, 2, 6);
    testsupport::LogCapture log;
    EXPECT_TRUE(grid.NewLoadData(3, 2, MapText(map.cells), 6));
    EXPECT_EQ(grid.Width(), 3);
    EXPECT_EQ(grid.Height(), 2);
    // The two zeros get no node; the unlisted code 200 does, which leaves 4 of the 6 cells.
    EXPECT_EQ(grid.NodeCount(), 4);
    EXPECT_TRUE(log.Errors().empty());
}

struct DamagedCase {
    const char* name;
    int32_t width, height, valuedCount;
    std::string text;
    // Part of the expected log line, matched as a substring.
    std::string message;
};

TEST(GridFindWayLoad, DamagedInputsLogTheirErrorAndLeaveAnEmptyMap) {
    const std::vector<uint8_t> full(20, 1);  // 5 x 4
    const std::vector<uint8_t> good = Compress(full);
    const std::string goodText = Base64(good);
    // Changes one byte of the stream before encoding, so the Base64 stays valid and the damage
    // reaches the LZMA stage.
    auto withByte = [&](size_t at, uint8_t value) {
        auto bytes = good;
        bytes[at] = value;
        return Base64(bytes);
    };
    auto truncated = good;
    // Dropping the last 6 bytes cuts the end of the stream, so the decoder runs out of input
    // before it sees the end marker.
    truncated.resize(truncated.size() - 6);
    std::string badChar = goodText;
    badChar[5] = '*';
    std::string padInside = goodText;
    padInside[4] = '=';
    // Lowered so that 9 x 8 = 72 cells is already too many; the 5 x 4 map still fits.
    MaxCellsScope limit(64);
    // A properties byte encodes (pb * 5 + lp) * 9 + lc and can be at most 224. Byte 21 is within
    // that range but splits into lp 2 and lc 3, whose sum of 5 is more than the decoder takes. The
    // header is five bytes long, so byte 5 is the first of the range coder, which has to be 0. The
    // size with 2147483647 needs a product wider than 32 bits to be recognised as too large.
    const std::vector<DamagedCase> cases = {
        {"width 0", 0, 4, 20, goodText, "map size 0 x 4 is outside"},
        {"negative height", 5, -4, 20, goodText, "map size 5 x -4 is outside"},
        {"height above 16 bits", 1, 32768, 20, goodText, "map size 1 x 32768 is outside"},
        {"more cells than the setting", 9, 8, 72, goodText, "map size 9 x 8 is outside 1 .. 64 cells"},
        {"product past 32 bits", 2147483647, 32767, 20, goodText, "map size 2147483647 x 32767"},
        {"properties byte 225", 5, 4, 20, withByte(0, 225), "LZMA properties byte 225 is invalid"},
        {"lc + lp above 4", 5, 4, 20, withByte(0, 21), "LZMA properties byte 21 is invalid"},
        {"bad Base64 character", 5, 4, 20, badChar, "invalid Base64 character at offset 5"},
        {"padding inside the text", 5, 4, 20, padInside, "invalid Base64 character at offset 4"},
        {"length not a multiple of 4", 5, 4, 20, goodText.substr(1), "is not a multiple of 4"},
        {"damaged range coder", 5, 4, 20, withByte(5, 0xFF), "LZMA_DATA_ERROR"},
        {"no end marker", 5, 4, 20, Base64(truncated), "without its end marker"},
        {"longer than the map", 4, 4, 16, goodText, "decodes to more than 16 cells"},
        {"more non-zero cells than valuedCount", 5, 4, 19, goodText, "valuedCount 错误，A星寻路初始化失败！19 20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridFindWay grid(5, 4, 20);
        // Each case first gets a good map, a block mark and a finished search, so that anything
        // surviving the failed load shows up below.
        ASSERT_TRUE(grid.NewLoadData(5, 4, goodText, 20));
        grid.SetBlock(1, 1);
        ASSERT_TRUE(grid.FindWay(0, 0, 4, 3, false));
        // Opened after the good load, so the one error counted belongs to the damaged input.
        testsupport::LogCapture log;
        EXPECT_FALSE(grid.NewLoadData(c.width, c.height, c.text, c.valuedCount));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(c.message), std::string::npos) << log.Errors()[0];
        EXPECT_EQ(grid.Width(), 0);
        EXPECT_EQ(grid.Height(), 0);
        // On an empty map every cell is outside, and outside counts as blocked.
        EXPECT_TRUE(grid.IsBlock(0, 0, true));
        EXPECT_FALSE(grid.IsWaterWay(0, 0));
        EXPECT_FALSE(grid.FindWay(0, 0, 1, 0, false));
        // Must not follow nodes of the former map, although a search had succeeded on it.
        grid.GenerateInflexPoints(0);
        EXPECT_EQ(grid.GetPathLenth(), 0);
    }
}

TEST(GridFindWayLoad, AValuedCountBelowOneKeepsTheLoadedMap) {
    auto grid = Load(AsciiMap({"110", "011"}));
    grid->SetBlock(1, 0);
    // The count is tested before the map is touched, unlike the damaged inputs, which clear it.
    // The offered map has 6 non-zero cells, so a node count of 4 proves the former one is still
    // there.
    for (int32_t count : {0, -5}) {
        testsupport::LogCapture log;
        EXPECT_FALSE(grid->NewLoadData(3, 2, MapText(std::vector<uint8_t>(6, 1)), count));
        EXPECT_EQ(log.Count("valuedCount 错误，A星寻路初始化失败！"), 1);
        EXPECT_EQ(grid->Width(), 3);
        EXPECT_EQ(grid->NodeCount(), 4);
        EXPECT_TRUE(grid->IsBlock(1, 0, false)) << "block marks stay too";
        // With (1, 0) blocked the way is the diagonal from (0, 0) to (1, 1), then on to (2, 1).
        EXPECT_TRUE(grid->FindWay(0, 0, 2, 1, false));
    }
}

TEST(GridFindWayLoad, WrappedMapTextLoadsAsTheUnwrappedOne) {
    AsciiMap map({"1101", "0111", "1a11"});
    const std::string text = MapText(map.cells);
    std::string wrapped;
    for (size_t i = 0; i < text.size(); ++i) {
        // Breaks the text every 8 characters, with a plain newline at 8, 24 and so on and a
        // carriage return with it at 16, 32 and so on, so both line endings occur.
        if (i > 0 && i % 8 == 0) wrapped += i % 16 == 0 ? "\r\n" : "\n";
        wrapped += text[i];
    }
    wrapped = " \t" + wrapped + "\n  ";
    GridFindWay plain(4, 3, 12), spaced(4, 3, 12);
    ASSERT_TRUE(plain.NewLoadData(4, 3, text, 12));
    testsupport::LogCapture log;
    ASSERT_TRUE(spaced.NewLoadData(4, 3, wrapped, 12));
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(spaced.NodeCount(), plain.NodeCount());
    for (int32_t z = 0; z < 3; ++z)
        for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(spaced.IsBlock(x, z, false), plain.IsBlock(x, z, false)) << x << "," << z;
    // Other characters are still refused, at their offset in the text without the spaces.
    GridFindWay bad(4, 3, 12);
    // The asterisk replaces the character at index 3. The leading newline is not counted, so the
    // offset reported is 3 and not 4.
    EXPECT_FALSE(bad.NewLoadData(4, 3, "\n" + text.substr(0, 3) + "*" + text.substr(4), 12));
    EXPECT_EQ(log.Count("invalid Base64 character at offset 3"), 1);
}

TEST(GridFindWayLoad, HeadersShorterThanFiveBytesThrow) {
    // These decode to 0, 3 and 4 bytes, all short of the five-byte header.
    for (const std::string text : {"", "AAAA", "AAAAAA=="}) {
        GridFindWay grid(5, 4, 20);
        ASSERT_TRUE(grid.NewLoadData(5, 4, MapText(std::vector<uint8_t>(20, 1)), 20));
        try {
            grid.NewLoadData(5, 4, text, 20);
            // Without this line a call that returned normally would pass unnoticed.
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const Zemble::Exception& e) {
            EXPECT_STREQ(e.what(), "input .lzma is too short");
        }
        // The former map is already gone when the exception leaves the call.
        EXPECT_EQ(grid.Width(), 0);
    }
}

TEST(GridFindWayLoad, AShortStreamKeepsTheMapWithItsMissingCellsZero) {
    GridFindWay grid(5, 4, 20);
    ASSERT_TRUE(grid.NewLoadData(5, 4, MapText(std::vector<uint8_t>(20, 1)), 20));
    testsupport::LogCapture log;
    // 17 cells fill three rows of five and the first two cells of row 3. The call reports failure,
    // yet the map remains usable.
    EXPECT_FALSE(grid.NewLoadData(5, 4, MapText(std::vector<uint8_t>(17, 4)), 20));
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "[GridFindWay] LoadData，严重Bug!!!，格子数据有问题 17 5 4"));
    EXPECT_EQ(grid.Width(), 5);
    EXPECT_EQ(grid.NodeCount(), 17);
    // (1, 3) is index 1 + 3 * 5 = 16, the last cell decoded.
    EXPECT_TRUE(grid.IsWaterWay(1, 3));
    // The last three cells are empty, not the former map's code 1.
    for (int x = 2; x < 5; ++x) EXPECT_TRUE(grid.IsBlockFindWay(x, 3)) << x;
    EXPECT_TRUE(grid.FindWay(0, 0, 1, 3, false));
}

TEST(GridFindWayLoad, GrowingBuffersIsLogged) {
    // Room for 4 cells, while the map needs 20, so both the map buffer and the node buffer have to
    // grow; the load succeeds all the same.
    GridFindWay grid(2, 2, 4);
    testsupport::LogCapture log;
    EXPECT_TRUE(grid.NewLoadData(5, 4, MapText(std::vector<uint8_t>(20, 1)), 20));
    EXPECT_TRUE(log.Contains("[GridFindWay] LoadData，内存严重问题!!! 请预先构建一个足够大的数，防止扩充，5 4"));
    EXPECT_TRUE(log.Contains("[GridFindWay] LoadData，GridCell 内存严重问题!!! 请预先构建一个足够大的数，防止扩充，4 20"));
    EXPECT_EQ(grid.NodeCount(), 20);
}

TEST(GridFindWayLoad, TheHeaderDictionaryIsHonouredUpToTheMapSize) {
    // A 1.5 MiB random block repeated: the second copy refers 1.5 MiB back.
    std::mt19937 random(7);
    std::vector<uint8_t> cells(3 << 20);
    // Values run from 1 to 255. With no zeros, every cell is counted and the valued count equals
    // the cell count.
    for (size_t i = 0; i < cells.size() / 2; ++i) cells[i] = static_cast<uint8_t>(random() % 255 + 1);
    std::copy(cells.begin(), cells.begin() + cells.size() / 2, cells.begin() + cells.size() / 2);
    auto bytes = Compress(cells, 2 << 20, 6);
    // Random bytes hardly compress, so a stream below three quarters of the input means the second
    // half was stored as a reference to the first. Otherwise the dictionary size would not matter
    // here.
    ASSERT_LT(bytes.size(), cells.size() * 3 / 4);  // the copy was found
    const int32_t width = 1024, height = static_cast<int32_t>(cells.size() / 1024);
    GridFindWay grid(width, height, static_cast<int32_t>(cells.size()));
    EXPECT_TRUE(grid.NewLoadData(width, height, Base64(bytes), static_cast<int32_t>(cells.size())));
    // With the 1 MiB floor alone the stream cannot be decoded.
    bytes[1] = bytes[2] = bytes[4] = 0;
    // The dictionary size is little-endian in bytes 1 to 4, so 0x10 in byte 3 reads as 1 MiB, less
    // than the 1.5 MiB distance the stream refers back.
    bytes[3] = 0x10;
    testsupport::LogCapture log;
    EXPECT_FALSE(grid.NewLoadData(width, height, Base64(bytes), static_cast<int32_t>(cells.size())));
    EXPECT_TRUE(log.Contains("LZMA_DATA_ERROR"));
    // A huge dictionary in the header of a small map does not cost a huge buffer.
    auto small = Compress(std::vector<uint8_t>(20, 1));
    small[1] = small[2] = small[3] = small[4] = 0xFF;
    // The header now asks for almost 4 GiB, but a map of 20 cells can never refer back further
    // than its own length.
    EXPECT_TRUE(grid.NewLoadData(5, 4, Base64(small), 20));
}

// ---- queries ----

struct QueryCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*query)(const GridFindWay&, int32_t, int32_t);
    const char* expected; // one mark per cell of the row below: 'x' true, '.' false
    // The answer for cells outside the map: the blocking and area queries with true here say yes,
    // the others no.
    bool outside;
};

TEST(GridFindWayQueries, EachQueryReportsItsCodes) {
    // For x from 0 to 11 the code equals x, so a mark's position in the expected string is the
    // code itself; x 12 holds 200.
    auto grid = Load(AsciiMap({"0123456789abz"}));
    // Codes 3 and 9 block in IsBlock but not in IsBlockFindWay, and code 10 blocks only without
    // the high flag. This difference decides below which cells may be an end of a path and which
    // may just be crossed.
    const std::vector<QueryCase> cases = {
        {"IsBlock", [](const GridFindWay& g, int32_t x, int32_t z) { return g.IsBlock(x, z, false); }, "x..x...x.xx..", true},
        {"IsBlock high", [](const GridFindWay& g, int32_t x, int32_t z) { return g.IsBlock(x, z, true); }, "x..x...x.x...", true},
        {"IsBlockFindWay", [](const GridFindWay& g, int32_t x, int32_t z) { return g.IsBlockFindWay(x, z); }, "x......x.....", true},
        {"IsInSafeArea", [](const GridFindWay& g, int32_t x, int32_t z) { return g.IsInSafeArea(x, z); }, "..x..........", true},
        {"IsHighArea", [](const GridFindWay& g, int32_t x, int32_t z) { return g.IsHighArea(x, z); }, "..........x..", true},
        {"IsWaterWay", [](const GridFindWay& g, int32_t x, int32_t z) { return g.IsWaterWay(x, z); }, "....x........", false},
        {"IsWaterRipple", [](const GridFindWay& g, int32_t x, int32_t z) { return g.IsWaterRipple(x, z); }, "......x......", false},
        {"IsTunnelArea", [](const GridFindWay& g, int32_t x, int32_t z) { return g.IsTunnelArea(x, z); }, "........x....", false},
        {"IsBorder", [](const GridFindWay& g, int32_t x, int32_t z) { return g.IsBorder(x, z); }, ".........x...", false},
        {"IsStairRipple", [](const GridFindWay& g, int32_t x, int32_t z) { return g.IsStairRipple(x, z); }, "...........x.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string got;
        for (int32_t x = 0; x < grid->Width(); ++x) got += c.query(*grid, x, 0) ? 'x' : '.';
        EXPECT_EQ(got, c.expected);
        // Besides the four cells next to the map, the extreme pair makes x + z * Width overflow 32
        // bits, so the bounds have to be tested before an index is formed.
        for (auto [x, z] : {std::pair{-1, 0}, {13, 0}, {0, 1}, {0, -1}, {-2147483647 - 1, 2147483647}})
            EXPECT_EQ(c.query(*grid, x, z), c.outside) << x << "," << z;
    }
}

TEST(GridFindWayQueries, DynamicBlocksCountForTheBlockQueriesOnly) {
    auto grid = Load(AsciiMap({"124", "111"}));
    grid->SetBlock(1, 0);
    grid->SetBlock(2, 0);
    EXPECT_TRUE(grid->IsBlock(1, 0, true));
    EXPECT_TRUE(grid->IsBlockFindWay(1, 0));
    // The cell has code 2, and the area queries read the code alone, so the mark does not change
    // their answer.
    EXPECT_TRUE(grid->IsInSafeArea(1, 0));
    EXPECT_TRUE(grid->IsWaterWay(2, 0));
    // The index is x + z * Width with no separate test of x: (Width, 0) is (0, 1).
    grid->SetBlock(3, 0);
    EXPECT_TRUE(grid->IsBlock(0, 1, false));
    grid->SetBlock(3, 1);  // index 6: outside, ignored
    // Index -1 lies before the first cell and is ignored as well.
    grid->SetBlock(-1, 0);
    grid->RevertBlock(1, 0);
    // Reverting clears the mark of this one cell; (2, 0) keeps its own.
    EXPECT_FALSE(grid->IsBlock(1, 0, false));
    EXPECT_TRUE(grid->IsBlock(2, 0, false));
    // A completed load forgets them.
    ASSERT_TRUE(grid->NewLoadData(3, 2, MapText(AsciiMap({"124", "111"}).cells), 6));
    EXPECT_FALSE(grid->IsBlock(2, 0, false));
    EXPECT_FALSE(grid->IsBlock(0, 1, false));
}

struct RefusalCase {
    const char* name;
    int32_t sx, sz, tx, tz;
    bool highArea;
    bool found;
};

TEST(GridFindWayFindWay, RefusesBlockedOrOutsideEndsAndCrossesOnlyWhatTheSearchEnters) {
    // x: 0123456
    auto grid = Load(AsciiMap({"1111a13",   // z 0
                               "0000000",   // z 1
                               "1391a71",   // z 2
                               "0000000"})); // z 3
    grid->SetBlock(0, 3);
    // Start and target are tested with the stricter block query and the cells between with the
    // looser one. So 3 and 9 are refused as ends but may be crossed, as from (0, 2) to (3, 2).
    // Code 10 needs the flag both as an end and on the way, and 7 stops the search even with the
    // flag.
    const std::vector<RefusalCase> cases = {
        {"to itself", 0, 0, 0, 0, false, false},
        {"start outside", -1, 0, 1, 0, false, false},
        {"target outside", 0, 0, 7, 0, false, false},
        {"target below the map", 0, 0, 0, 4, false, false},
        {"start on 3", 1, 2, 0, 2, false, false},
        {"start on 9", 2, 2, 0, 2, false, false},
        {"target on 0", 0, 0, 0, 1, false, false},
        {"target on 3", 5, 0, 6, 0, false, false},
        {"start on 10 without the flag", 4, 0, 5, 0, false, false},
        {"start on 10 with the flag", 4, 0, 5, 0, true, true},
        {"through 3 and 9", 0, 2, 3, 2, false, true},
        {"10 not crossed without the flag", 0, 0, 5, 0, false, false},
        {"10 crossed with the flag", 0, 0, 5, 0, true, true},
        {"7 never crossed", 3, 2, 6, 2, true, false},
        {"dynamically blocked target", 1, 0, 0, 3, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grid->FindWay(c.sx, c.sz, c.tx, c.tz, c.highArea), c.found);
    }
}

TEST(GridFindWayFindWay, ARefusedSearchLeavesTheLastPathInPlace) {
    auto grid = Load(AsciiMap({"111", "000"}));
    ASSERT_TRUE(grid->FindWay(0, 0, 2, 0, false));
    // The target has code 0, so the call returns before any search begins and the earlier result
    // stays.
    EXPECT_FALSE(grid->FindWay(0, 0, 0, 1, false));
    grid->GenerateInflexPoints(0);
    EXPECT_EQ(Path(*grid), (std::vector<GridPoint>{{0, 0}, {2, 0}}));
    // A search that ran and failed leaves the target without a parent.
    grid->SetBlock(1, 0);
    // Both ends are free this time, so the search does run. With (1, 0) blocked and row 1 empty it
    // cannot leave the start, and the old path is lost.
    EXPECT_FALSE(grid->FindWay(0, 0, 2, 0, false));
    grid->GenerateInflexPoints(0);
    EXPECT_EQ(grid->GetPathLenth(), 0);
}

TEST(GridFindWayFindWay, TheFirstReachWinsOverACheaperRoute) {
    // (1, 1) costs 10000 against 15000 for (1, 0), but (1, 0) is expanded first and reaches
    // the target; the line check across code 10 keeps the cheaper route's corner visible.
    auto grid = Load(AsciiMap({"1a1", "555"}));
    ASSERT_TRUE(grid->FindWay(0, 0, 2, 0, true));
    // Two points mean the straight route over (1, 0) was taken; the one over (1, 1) would have
    // shown up as a third point.
    grid->GenerateInflexPoints(0);
    EXPECT_EQ(Path(*grid), (std::vector<GridPoint>{{0, 0}, {2, 0}}));
}

TEST(GridFindWayFindWay, GivesUpAfterAMillionQueueEntries) {
    // From a corner, every cell closer than 1000 steps (1000 x 1000 of them) is taken before
    // any cell 1000 steps away. A target 1000 steps away is found from the last ring; one
    // 1001 steps away would need the 1,000,001st entry.
    for (auto [width, found] : {std::pair{1001, true}, {1002, false}}) {
        const int32_t height = 1000;
        std::vector<uint8_t> cells(static_cast<size_t>(width) * height, 1);
        GridFindWay grid(width, height, width * height);
        ASSERT_TRUE(grid.NewLoadData(width, height, MapText(cells), width * height));
        // A diagonal step moves one cell on both axes, so the distance is the larger difference:
        // 1000 for width 1001 and 1001 for width 1002, with 999 rows to cover in both.
        EXPECT_EQ(grid.FindWay(0, 0, width - 1, height - 1, false), found) << width;
    }
}

TEST(GridFindWayFindWay, FindsAPathExactlyWhenTheTargetIsReachableOnIrregularMaps) {
    // Ragged columns make the node of a neighbour sit at a different rank in its column.
    std::mt19937 random(3);
    // 0, 1 and 5 are listed more than once to make them more frequent, so the maps have both gaps
    // and open stretches.
    const uint8_t codes[] = {0, 0, 1, 1, 1, 2, 3, 4, 5, 5, 7, 9, 10, 11, 200};
    for (int round = 0; round < 200; ++round) {
        const int32_t w = 5 + random() % 20, h = 3 + random() % 15;
        std::vector<uint8_t> cells(static_cast<size_t>(w) * h);
        for (auto& c : cells) c = codes[random() % std::size(codes)];
        GridFindWay grid(w, h, w * h);
        ASSERT_TRUE(grid.NewLoadData(w, h, MapText(cells), w * h));
        const int32_t sx = random() % w, sz = random() % h, tx = random() % w, tz = random() % h;
        const bool high = random() % 2;
        // Flood over the cells the search enters.
        auto enters = [&](int32_t x, int32_t z) {
            // Mirrors the rule for cells being crossed: 3 and 9 are allowed, 10 depends on the
            // flag. Dynamic blocks are left out because this test sets none.
            const uint8_t g = cells[x + z * w];
            return g != 0 && g != 7 && (g != 10 || high);
        };
        std::vector<uint8_t> seen(cells.size());
        std::vector<int32_t> stack{sx + sz * w};
        seen[sx + sz * w] = 1;
        while (!stack.empty()) {
            const int32_t a = stack.back();
            stack.pop_back();
            // All eight neighbours count, and a diagonal is taken even when both cells beside it
            // are blocked.
            for (int dz = -1; dz <= 1; ++dz)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int32_t x = a % w + dx, z = a / w + dz;
                    // The bounds come first, because the later terms use x and z as an index.
                    if (x < 0 || z < 0 || x >= w || z >= h || seen[x + z * w] || !enters(x, z)) continue;
                    seen[x + z * w] = 1;
                    stack.push_back(x + z * w);
                }
        }
        // The flood starts from any cell, so the rules for the ends are added here: they must
        // differ and neither may be blocked.
        const bool expected = !(sx == tx && sz == tz) && !grid.IsBlock(sx, sz, high) && !grid.IsBlock(tx, tz, high) &&
                              seen[tx + tz * w];
        ASSERT_EQ(grid.FindWay(sx, sz, tx, tz, high), expected) << round;
        if (!expected) continue;
        grid.GenerateInflexPoints(0);
        const auto path = Path(grid);
        // A found path has at least its start and its target, since a search from a cell to itself
        // is refused.
        ASSERT_GE(path.size(), 2u) << round;
        EXPECT_EQ(path.front(), GridPoint(sx, sz));
        EXPECT_EQ(path.back(), GridPoint(tx, tz));
    }
}

// ---- turning points ----

TEST(GridFindWayPath, TurningPointsOfAForcedCorridor) {
    // x: 0123456
    auto grid = Load(AsciiMap({"1111111", "0000001", "1111111"}));
    // Row 1 is open only at x 6, so the way leads all along row 0, through (6, 1) and back along
    // row 2.
    ASSERT_TRUE(grid->FindWay(0, 0, 0, 2, false));
    grid->GenerateInflexPoints(0);
    // No two points two apart see each other, so nothing is smoothed away.
    EXPECT_EQ(Path(*grid), (std::vector<GridPoint>{{0, 0}, {5, 0}, {6, 1}, {5, 2}, {0, 2}}));
    // The path stops at the earliest cell of the run within 3 cells of the target.
    grid->GenerateInflexPoints(3);
    EXPECT_EQ(Path(*grid), (std::vector<GridPoint>{{0, 0}, {5, 0}, {6, 1}, {5, 2}, {3, 2}}));
    // The start is itself within 100 cells of the target, so there is nothing to walk and the path
    // is empty.
    grid->GenerateInflexPoints(100);
    EXPECT_EQ(grid->GetPathLenth(), 0);
    EXPECT_THROW(grid->GetPathPoint(0), Zemble::ArgumentOutOfRangeException);
}

TEST(GridFindWayPath, SmoothingDropsAPointBetweenTwoThatSeeEachOther) {
    auto grid = Load(AsciiMap({"11000", "00110", "00001"}));
    ASSERT_TRUE(grid->FindWay(0, 0, 4, 2, false));
    grid->GenerateInflexPoints(0);
    // Before smoothing: (0,0) (1,0) (2,1) (3,1) (4,2); (1,0) and (3,1) see each other.
    EXPECT_EQ(Path(*grid), (std::vector<GridPoint>{{0, 0}, {1, 0}, {3, 1}, {4, 2}}));
    // Four points make 3 the last valid index; the length itself is already out of range.
    EXPECT_THROW(grid->GetPathPoint(4), Zemble::ArgumentOutOfRangeException);
    EXPECT_THROW(grid->GetPathPoint(-1), Zemble::ArgumentOutOfRangeException);
}

TEST(GridFindWayPath, TwoStraightCellsGiveTargetAndStartAndNoPathGivesNothing) {
    auto grid = Load(AsciiMap({"111", "000", "111"}));
    ASSERT_TRUE(grid->FindWay(0, 0, 2, 0, false));
    grid->GenerateInflexPoints(0);
    EXPECT_EQ(Path(*grid), (std::vector<GridPoint>{{0, 0}, {2, 0}}));
    // Row 1 is empty, so rows 0 and 2 are not connected and the search fails after running.
    EXPECT_FALSE(grid->FindWay(0, 0, 0, 2, false));
    grid->GenerateInflexPoints(0);
    EXPECT_EQ(grid->GetPathLenth(), 0);
}

TEST(GridFindWayPath, LongPathsAreNotCut) {
    // A serpentine of 20000 cells: far past any fixed step cap.
    const int32_t width = 2000, height = 19;
    std::vector<uint8_t> cells(static_cast<size_t>(width) * height, 0);
    for (int32_t z = 0; z < height; z += 2)
        for (int32_t x = 0; x < width; ++x) cells[x + z * width] = 1;
    // The odd rows join the long ones at alternating ends: z 1 has its opening at x 1999, z 3 at x
    // 0. Every second row therefore has to be crossed in full.
    for (int32_t z = 1; z < height; z += 2) cells[(z / 2 % 2 == 0 ? width - 1 : 0) + z * width] = 1;
    GridFindWay grid(width, height, width * height);
    ASSERT_TRUE(grid.NewLoadData(width, height, MapText(cells), width * height));
    ASSERT_TRUE(grid.FindWay(0, 0, width - 1, height - 1, false));
    grid.GenerateInflexPoints(0);
    ASSERT_GT(grid.GetPathLenth(), 2);
    EXPECT_EQ(grid.GetPathPoint(0), GridPoint(0, 0));
    EXPECT_EQ(grid.GetPathPoint(grid.GetPathLenth() - 1), GridPoint(width - 1, height - 1));
}

TEST(GridFindWayPath, SearchesDoNotAllocate) {
    std::vector<uint8_t> cells(64 * 64, 1);
    // A wall at x 32 from z 0 to 59 leaves an opening in the last four rows, so the search has to
    // go around instead of straight across.
    for (int z = 0; z < 60; ++z) cells[32 + z * 64] = 0;
    GridFindWay grid(64, 64, 64 * 64);
    ASSERT_TRUE(grid.NewLoadData(64, 64, MapText(cells), 64 * 64));
    grid.SetBlock(10, 10);
    allocations = 0;
    // Counting is on only around the calls under test, because the test macros may allocate
    // themselves.
    countAllocations = true;
    const bool first = grid.FindWay(0, 0, 63, 0, false);
    countAllocations = false;
    EXPECT_TRUE(first);
    EXPECT_EQ(allocations.load(), 0) << "first search";
    // The first run falls between the two counted windows, so anything it allocates is not held
    // against it.
    grid.GenerateInflexPoints(0);
    allocations = 0;
    countAllocations = true;
    int found = 0;
    for (int i = 0; i < 8; ++i) {
        // The ends lie on opposite sides of the wall and move inward with i. Each of the 8 rounds
        // can add one for the search and one for a non-empty path, which gives 16.
        found += grid.FindWay(i, 63 - i, 63 - i, i, false);
        grid.GenerateInflexPoints(i);
        found += grid.GetPathLenth() > 0;
    }
    countAllocations = false;
    EXPECT_EQ(found, 16);
    EXPECT_EQ(allocations.load(), 0);
}

// ---- straight lines ----

TEST(GridFindWayLines, ProbesStepWholeCellsAndSkipTheStart) {
    // x: 012345
    auto grid = Load(AsciiMap({"011101",  // z 0
                               "111111",  // z 1
                               "111011"})); // z 2
    EXPECT_TRUE(grid->IsWayLine(0, 0, 3, 0, false));   // the start is not tested
    // The same two cells as above in the other direction: now the code 0 cell is the end, and it
    // is tested.
    EXPECT_FALSE(grid->IsWayLine(1, 0, 0, 0, false));  // the end is
    EXPECT_TRUE(grid->IsWayLine(2, 1, 2, 1, false));
    EXPECT_FALSE(grid->IsWayLine(1, 0, 5, 0, false));  // (4, 0) on the way
    EXPECT_TRUE(grid->IsWayLine(0, 2, 5, 1, false));   // probes (1,2) (2,2) (3,1) (4,1)
    EXPECT_FALSE(grid->IsWayLine(0, 2, 5, 2, false));

    // Walks from the start and keeps the last free cell before the first blocked one, here (4, 0).
    EXPECT_EQ(grid->GetLineEndXY(1, 0, 5, 0, false), GridPoint(3, 0));
    EXPECT_EQ(grid->GetLineEndXY(1, 1, 5, 1, false), GridPoint(4, 1));  // the end is never probed
    EXPECT_EQ(grid->GetLineEndXY(2, 2, 2, 2, false), GridPoint(2, 2));
    // The only cell beyond the start is the end itself, which is not probed, so the walk does not
    // move.
    EXPECT_EQ(grid->GetLineEndXY(3, 1, 3, 2, false), GridPoint(3, 1));

    // This variant walks from the far end back toward the start and returns the first free cell it
    // meets, so blocked cells nearer the start do not matter.
    EXPECT_EQ(grid->GetLineEndXY2(0, 0, 5, 0, false), GridPoint(5, 0));
    // (4, 0) is blocked. The next probe back lies at z 0.5, which rounds to row 0, and (3, 0) is
    // free.
    EXPECT_EQ(grid->GetLineEndXY2(0, 2, 4, 0, false), GridPoint(3, 0));
    EXPECT_EQ(grid->GetLineEndXY2(0, 0, 0, 0, false), GridPoint(0, 0));
    EXPECT_EQ(grid->GetLineEndXY2(4, 0, 4, -3, false), GridPoint(4, 0));  // nothing free: the start
    // The far end lies two thousand million cells outside the map; the first free cell met from
    // that side is (0, 1).
    EXPECT_EQ(grid->GetLineEndXY2(3, 1, -2000000000, 1, false), GridPoint(0, 1));
}

TEST(GridFindWayLines, HalfCellProbesRoundToEven) {
    // From these far points the probe that enters the 16 x 16 map lies exactly half a cell
    // from two rows: (4.4998, 6.5) and (8.4988, 10.5). Half to even takes rows 6 and 10;
    // rounding half away from zero would take 7 and 11.
    struct Tie {
        int32_t farZ;
        GridPoint even, away;
    };
    for (const Tie& tie : {Tie{1073873548, {4, 6}, {4, 7}}, Tie{1073968159, {8, 10}, {8, 11}}}) {
        for (bool evenFree : {true, false}) {
            std::vector<uint8_t> cells(256, 0);
            // One single cell of the map is free, either the one chosen by rounding half to even
            // or its neighbour one row on, so the result shows which cell was probed.
            const GridPoint free = evenFree ? tie.even : tie.away;
            cells[free.X + free.Y * 16] = 1;
            GridFindWay grid(16, 16, 256);
            ASSERT_TRUE(grid.NewLoadData(16, 16, MapText(cells), 256));
            const GridPoint got = grid.GetLineEndXY2(3, 5, 1 << 30, tie.farZ, false);
            // If only the other cell is free the walk finds nothing and falls back to its start,
            // (3, 5).
            EXPECT_EQ(got, evenFree ? tie.even : GridPoint(3, 5)) << tie.farZ << " " << evenFree;
        }
    }
}

TEST(GridFindWayLines, TargetWithinRange) {
    // x: 0123456789
    auto grid = Load(AsciiMap({"1111111111", "1111011111"}));
    // The result's range is what remains of the requested range after the steps walked from the
    // target: 4 - 3 = 1 for the cell at x 6, and 8 - 4 = 4 where the walk stops at x 5.
    auto check = [&](GridFindWay::TargetResult r, int32_t x, int32_t z, int32_t range) {
        EXPECT_EQ(r.x, x);
        EXPECT_EQ(r.z, z);
        EXPECT_EQ(r.range, range);
    };
    check(grid->GetTargetXY(0, 0, 3, 0, 3), 0, 0, 0);   // source within range
    // The walk starts at the target, x 9, and takes 3 steps back to x 6.
    check(grid->GetTargetXY(0, 0, 9, 0, 4), 6, 0, 1);   // r - 1 cells toward the source
    check(grid->GetTargetXY(0, 0, 9, 0, 1), 9, 0, 1);
    check(grid->GetTargetXY(0, 1, 9, 1, 8), 5, 1, 4);   // (4, 1) ends the walk
    // Squaring turns -20 into 400, more than the squared distance of 81, so the source already
    // counts as within range.
    check(grid->GetTargetXY(0, 0, 9, 0, -20), 0, 0, 0); // the squared range covers it
}

TEST(GridFindWayLines, NearestFreeCellFollowsTheRingOrder) {
    // The eight cells around (2, 2) in the order they are probed; the last two are the diagonals
    // that mix plus and minus.
    const std::vector<GridPoint> ring = {{3, 2}, {3, 3}, {2, 3}, {1, 2}, {1, 1}, {2, 1}, {3, 1}, {1, 3}};
    for (size_t first = 0; first < ring.size(); ++first) {
        // Free every ring cell from `first` on: the earliest in order wins.
        std::vector<uint8_t> cells(25, 0);
        for (size_t i = first; i < ring.size(); ++i) cells[ring[i].X + ring[i].Y * 5] = 1;
        GridFindWay grid(5, 5, 25);
        ASSERT_TRUE(grid.NewLoadData(5, 5, MapText(cells), 25));
        EXPECT_EQ(grid.FindNearestValidPoint(2, 2, 1), ring[first]) << first;
        // With radius 0 no ring is tried and the blocked point comes back unchanged.
        EXPECT_EQ(grid.FindNearestValidPoint(2, 2, 0), GridPoint(2, 2));
    }
    // Free cells off the eight directions are never found; a free cell is its own answer.
    auto grid = Load(AsciiMap({"00000", "00001", "00000", "00001", "00000"}));
    // (4, 1) is two columns and one row away, so no ring around (2, 2) touches it.
    EXPECT_EQ(grid->FindNearestValidPoint(2, 2, 2), GridPoint(2, 2));
    EXPECT_EQ(grid->FindNearestValidPoint(4, 1, 3), GridPoint(4, 1));
    EXPECT_EQ(grid->FindNearestValidPoint(2, 2, 2147483647), GridPoint(2, 2));
    // (4, 3) is one step along the diagonal from (3, 4) and so belongs to the first ring.
    EXPECT_EQ(grid->FindNearestValidPoint(3, 4, 2), GridPoint(4, 3));
}

// The rings as the finder walked them before: every ring up to the radius, all eight probes.
GridPoint NearestByEveryRing(const GridFindWay& grid, int64_t x, int64_t z, int64_t radius) {
    if (!grid.IsBlock(static_cast<int32_t>(x), static_cast<int32_t>(z), false) || radius < 1)
        return GridPoint(static_cast<int32_t>(x), static_cast<int32_t>(z));
    // 64-bit coordinates keep x + i and x - i from wrapping when the point is near the end of the
    // int range.
    for (int64_t i = 1; i <= radius; ++i) {
        const int64_t ring[8][2] = {{x + i, z},     {x + i, z + i}, {x, z + i},     {x - i, z},
                                    {x - i, z - i}, {x, z - i},     {x + i, z - i}, {x - i, z + i}};
        for (const auto& p : ring) {
            // Outside cells are skipped here before the block query, which would call them blocked
            // anyway.
            if (p[0] < 0 || p[1] < 0 || p[0] >= grid.Width() || p[1] >= grid.Height()) continue;
            if (!grid.IsBlock(static_cast<int32_t>(p[0]), static_cast<int32_t>(p[1]), false))
                return GridPoint(static_cast<int32_t>(p[0]), static_cast<int32_t>(p[1]));
        }
    }
    return GridPoint(static_cast<int32_t>(x), static_cast<int32_t>(z));
}

TEST(GridFindWayLines, RingsOutsideTheMapAreSkipped) {
    std::mt19937 random(75);
    for (int round = 0; round < 40; ++round) {
        const int32_t w = 3 + static_cast<int32_t>(random() % 12), h = 3 + static_cast<int32_t>(random() % 12);
        std::vector<uint8_t> cells(static_cast<size_t>(w * h));
        // About one cell in five is free, so the nearest one is often several rings away or on no
        // ring at all.
        for (auto& c : cells) c = random() % 5 == 0 ? 1 : 0;
        GridFindWay grid(w, h, w * h);
        ASSERT_TRUE(grid.NewLoadData(w, h, MapText(cells), w * h));
        for (int probe = 0; probe < 60; ++probe) {
            // Points run from -40 to 39 on maps at most 14 cells wide, so many searches begin well
            // outside on every side.
            const int32_t x = static_cast<int32_t>(random() % 80) - 40, z = static_cast<int32_t>(random() % 80) - 40;
            // Radii from 0 to 69 include some that stop short of the map and some that pass right
            // over it.
            const int32_t radius = static_cast<int32_t>(random() % 70);
            EXPECT_EQ(grid.FindNearestValidPoint(x, z, radius), NearestByEveryRing(grid, x, z, radius))
                << w << "x" << h << " from " << x << "," << z << " within " << radius;
        }
    }
    // Far points: only the rings that reach the map are walked (these took seconds each).
    auto grid = Load(AsciiMap({"00000", "00000", "00100", "00000", "00000"}));
    EXPECT_EQ(grid->FindNearestValidPoint(100000000, 2, 2147483647), GridPoint(2, 2));
    // Both coordinates are 2147483645 away from 2, so a single diagonal ring hits the free cell
    // exactly.
    EXPECT_EQ(grid->FindNearestValidPoint(2147483647, 2147483647, 2147483647), GridPoint(2, 2)) << "down the diagonal";
    EXPECT_EQ(grid->FindNearestValidPoint(2147483647, 2, 2147483647), GridPoint(2, 2));
    // The map lies one ring past the largest radius: nothing found, the point itself.
    EXPECT_EQ(grid->FindNearestValidPoint(-2147483647 - 1, 2, 2147483647), GridPoint(-2147483647 - 1, 2));
    // The map is nearly a hundred million cells away and the radius is 1000, so no ring reaches it
    // and the point is returned as it was given.
    EXPECT_EQ(grid->FindNearestValidPoint(100000000, 2, 1000), GridPoint(100000000, 2));
}

} // namespace
