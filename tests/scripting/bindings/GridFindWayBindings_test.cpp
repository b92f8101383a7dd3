// The walk-map path finder from Lua: a real compressed map, a path search end to end, the
// out-parameter placeholders and the host's size bound.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "BindingsFixture.h"
#include "actors/movement/WalkMapFixture.h"
#include "actors/movement/GridFindWay.h"

namespace BindingsTest {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Loads a small compressed walk map into the path finder from Lua and checks loading, searching,
// run-time blocks and the refusal of bad calls. SetUp only prepares the map text as the Lua global
// mapText; a test makes its own finder and loads the text into it. Methods with out-parameters
// take nil placeholders in those places and give the values back as extra results.
class GridFindWayBindings : public BindingsFixture {
protected:
    void SetUp() override {
        BindingsFixture::SetUp();
        // x: 0123456, a corridor that forces the path around the right end.
        std::vector<uint8_t> cells;
        // Cells are added row by row, with 1 for walkable and 0 for blocked. In the middle row
        // only x = 6 is open, so a way from row 0 to row 2 has to pass through (6, 1).
        for (const char* row : {"1111111", "0000001", "1111111"})
            for (const char* c = row; *c; ++c) cells.push_back(static_cast<uint8_t>(*c - '0'));
        lua_pushstring(L(), actortests::MapText(cells).c_str());
        lua_setglobal(L(), "mapText");
    }
};

TEST_F(GridFindWayBindings, TableMatchesTheGoldenList) {
    std::vector<std::string> expected = {
        "FindNearestValidPoint()", "FindWay()", "GenerateInflexPoints()", "GetLineEndXY()", "GetLineEndXY2()", "GetPathLenth()",
        "GetPathPoint()", "GetTargetXY()", "IsBlock()", "IsBlockFindWay()", "IsBorder()", "IsHighArea()", "IsInSafeArea()",
        "IsStairRipple()", "IsTunnelArea()", "IsWaterRipple()", "IsWaterWay()", "IsWayLine()", "New()", "NewLoadData()",
        "RevertBlock()", "SetBlock()", "Height [r]", "Width [r]"};
    // The list above is grouped for reading; it must be sorted to match the order Members returns.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Members("GridFindWay"), expected);
}

TEST_F(GridFindWayBindings, APathSearchEndToEndWithPlaceholders) {
    // 21 is 7 x 3, the number of cells. The finder stays in the global g for the rest of the test.
    ASSERT_EQ(Run("g = GridFindWay.New(7, 3, 21) loaded = g:NewLoadData(7, 3, mapText, 21)"), "");
    EXPECT_EQ(Eval("loaded"), "true");
    EXPECT_EQ(Eval("g.Width .. 'x' .. g.Height"), "7x3");
    EXPECT_EQ(Eval("g:FindWay(0, 0, 0, 2)"), "true");
    ASSERT_EQ(Run("g:GenerateInflexPoints(0) points = {} for i = 0, g:GetPathLenth() - 1 do local x, y = g:GetPathPoint(i, nil, nil) "
                  "points[#points + 1] = x .. ',' .. y end"),
              "");
    // The straight runs along rows 0 and 2 are reduced to their ends; the middle three points are
    // the two diagonal steps through the gap at (6, 1).
    EXPECT_EQ(Eval("table.concat(points, ' ')"), "0,0 5,0 6,1 5,2 0,2");
    EXPECT_EQ(Eval("select('#', g:GetPathPoint(0, nil, nil))"), "2");
    // The path has five points, so index 9 is out of range and raises an error instead of giving a
    // default.
    EXPECT_THAT(Eval("g:GetPathPoint(9, nil, nil)"), StartsWith("error: "));

    // Blocks at run time, the flag overloads and the other out-parameter members.
    EXPECT_EQ(Eval("g:IsBlock(0, 1)"), "true");
    EXPECT_EQ(Eval("g:IsBlock(0, 0, false)"), "false");
    // Blocking the one gap cuts row 0 off from row 2, so the search fails until RevertBlock opens
    // the cell again.
    ASSERT_EQ(Run("g:SetBlock(6, 1)"), "");
    EXPECT_EQ(Eval("g:IsBlockFindWay(6, 1)"), "true");
    EXPECT_EQ(Eval("g:FindWay(0, 0, 0, 2, false)"), "false");
    ASSERT_EQ(Run("g:RevertBlock(6, 1)"), "");
    EXPECT_EQ(Eval("g:FindWay(0, 0, 0, 2)"), "true");
    EXPECT_EQ(Eval("g:IsWayLine(0, 0, 6, 0)"), "true");
    EXPECT_EQ(Eval("g:IsWayLine(0, 0, 0, 2, false)"), "false");
    EXPECT_EQ(Eval("select('#', g:GetLineEndXY(0, 0, 6, 0, nil, nil))"), "2");
    EXPECT_EQ(Eval("select('#', g:GetLineEndXY2(0, 0, 6, 0, nil, nil, true))"), "2");
    EXPECT_EQ(Eval("select('#', g:GetTargetXY(0, 0, 6, 0, 2, nil, nil, nil))"), "3");
    ASSERT_EQ(Run("nx, ny = g:FindNearestValidPoint(0.9, 1.9, 2, nil, nil)"), "");
    EXPECT_EQ(Eval("g:IsBlock(nx, ny)"), "false");

    struct Case {
        const char* code;
        const char* error;
    };
    const Case cases[] = {
        {"g:FindWay(0, 0, 0)", "invalid arguments to method: GridFindWay.FindWay"},
        {"g:IsBlock(0)", "invalid arguments to method: GridFindWay.IsBlock"},
        {"g:IsWayLine(0, 0, 1)", "invalid arguments to method: GridFindWay.IsWayLine"},
        {"g:GetLineEndXY(0, 0, 6, 0)", "invalid arguments to method: GridFindWay.GetLineEndXY"},
        {"g:GetLineEndXY2(0, 0, 6, 0, nil)", "invalid arguments to method: GridFindWay.GetLineEndXY2"},
        {"GridFindWay.New(1, 2)", "invalid arguments to ctor method: GridFindWay.New"},
        {"g:GetPathPoint(0)", "no overload for method takes '2' arguments"},
        {"g:GetTargetXY(0, 0, 6, 0, 2)", "no overload for method takes '6' arguments"},
        {"GridFindWay.GetPathLenth(nil)", ZLua::LuaStack::NullReferenceText()},
    };
    for (const Case& c : cases) EXPECT_EQ(EvalFirstLine(c.code), std::string("error: ") + c.error) << c.code;
    // An explicit nil counts as an argument. It selects the form with the flag and then fails as a
    // boolean, and is not treated as a flag left out.
    EXPECT_THAT(Eval("g:IsBlock(0, 0, nil)"), HasSubstr("boolean"));
}

TEST_F(GridFindWayBindings, AnOversizedMapIsRefusedNotAllocated) {
    // Sizes past the host's cell bound: nothing is reserved, and the load answers false.
    ASSERT_EQ(Run("big = GridFindWay.New(1e6, 1e6, 2^31 - 1)"), "");
    // A number past the parameter's range is refused where it enters.
    EXPECT_THAT(Eval("GridFindWay.New(1e6, 1e6, 2^31)"), HasSubstr("(number in -2147483648..2147483647 expected, got 2147483648)"));
    EXPECT_EQ(Eval("big.Width"), "0");
    EXPECT_EQ(Eval("big:NewLoadData(1e6, 1e6, mapText, 21)"), "false");
    EXPECT_EQ(Eval("big.Width"), "0");
    EXPECT_EQ(Eval("big:FindWay(0, 0, 1, 1)"), "false");
    // The same map still loads into the refused finder at its real size.
    EXPECT_EQ(Eval("big:NewLoadData(7, 3, mapText, 21)"), "true");
}

} // namespace
} // namespace BindingsTest
