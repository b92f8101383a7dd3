/*
 * Drives grid, linear and page lists inside a scroll view and checks which cells they request,
 * place, give back and scroll to. Most tests take their data from Lua functions, whose requests
 * and returns are recorded as text for comparison; the geometry tests use C++ delegates or call
 * the calculations directly. Reload and JumpToIndex only note the work, and the list does it when
 * frames are stepped, so a step has to come before the checks. Ranges run from a start index up
 * to, but not including, an end index.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "ViewsTestSupport.h"
#include "support/UITestSupport.h"
#include "framework/ui/views/GridView.h"
#include "framework/ui/views/LinearView.h"
#include "framework/ui/views/PageView.h"
#include "support/LogCapture.h"

using namespace Zemble;
using Takrel::GridView;
using Takrel::LinearView;
using Takrel::PageView;
using ViewsTests::Names;

namespace {

// A vertical column of 100 x 100 cells in a 300 x 300 view. The content (1000 high for 10 cells)
// is centred, so its anchored y of -350 shows the top and +350 the bottom.
class ListCycle : public ViewsTests::LuaListFixture {
protected:
    // Sets the Lua count before connecting and leaves the reload to the test, which can therefore
    // change fields or queue several reloads first.
    GridView* MakeColumn(int count) {
        Run("count = " + std::to_string(count));
        GridView* grid = scene->Add<GridView>();
        grid->scrollDirection = GridView::ScrollDirectionEnum::Vertical;
        grid->cellSize = {100, 100};
        Connect(grid);
        return grid;
    }
    // Moves the content so the view's top edge is `top` below the content's top edge.
    void ShowFromTop(float top) {
        float height = scene->content->rect().height;
        float view = scene->view->rect().height;
        // For the 1000-high content the second term is 350, so a top of 50 gives an anchored y of
        // -300. The content needs its final size by now, so a reload and a step must come first.
        scene->content->SetAnchoredPosition({0, top - 0.5f * (height - view)});
        scene->ui.frames.Step(2);
    }
};

TEST_F(ListCycle, EmptyListTakesTheViewSizeAndStillCallsBack) {
    GridView* grid = MakeColumn(0);
    int called = 0;
    grid->Reload([&] { ++called; });
    EXPECT_EQ(called, 0) << "nothing happens before the next frame step";
    scene->ui.frames.Step();
    EXPECT_EQ(called, 1);
    // With no cells the content still fills the view instead of collapsing to nothing.
    EXPECT_EQ(scene->content->sizeDelta(), Vector2(300, 300));
    EXPECT_EQ(scene->content->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(Requested(), "");
    EXPECT_EQ(grid->ActiveCellsStartIndex(), 0);
    EXPECT_EQ(grid->ActiveCellsEndIndex(), 0);
    scene->ui.frames.Step(2);
    EXPECT_EQ(called, 1) << "the callback runs once";
}

TEST_F(ListCycle, TwoReloadsInOneFrameRebuildOnceAndCallTheSecond) {
    GridView* grid = MakeColumn(10);
    int first = 0;
    int second = 0;
    grid->Reload([&] { ++first; });
    // The second call replaces the callback of the first, so only the later one is told.
    grid->Reload([&] { ++second; });
    scene->ui.frames.Step();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(scene->content->sizeDelta(), Vector2(300, 1000));
    // The centred view runs from 350 to 650 below the top, which touches rows 3 to 6.
    EXPECT_EQ(Requested(), "3,4,5,6") << "one rebuild of the centred range";
    EXPECT_EQ(cells.made, 4);
}

TEST_F(ListCycle, OneSlotScrollGivesBackOneCellResetAndRequestsOne) {
    GridView* grid = MakeColumn(10);
    grid->Reload();
    scene->ui.frames.Step();
    ShowFromTop(50);
    ASSERT_EQ(grid->ActiveCellsStartIndex(), 0);
    ASSERT_EQ(grid->ActiveCellsEndIndex(), 4);
    Zemble::GameObject* first = grid->ActiveCells().front();
    ASSERT_EQ(first->name(), "Cell 0");
    first->transform()->SetLocalScale({2, 2, 2});
    first->transform()->SetLocalEulerAngles({0, 0, 30});
    // Clears the record of requests and returns, so the checks below see only what the next scroll
    // does.
    Run("Forget()");

    // The view moves from 50..350 to 150..450: row 0 leaves it, row 4 enters, and the three rows
    // in between keep their cells.
    ShowFromTop(150);
    EXPECT_EQ(Given(), "0");
    EXPECT_EQ(Requested(), "4");
    EXPECT_EQ(grid->ActiveCellsStartIndex(), 1);
    EXPECT_EQ(grid->ActiveCellsEndIndex(), 5);
    EXPECT_EQ(cells.givenScale, Vector3::one) << "the given-back cell is reset";
    EXPECT_EQ(cells.givenPosition, Vector3::zero);
    EXPECT_EQ(cells.givenRotation, Quaternion::identity);

    Run("Forget()");
    // The view now covers 160 to 460, still rows 1 to 4.
    ShowFromTop(160);
    EXPECT_EQ(Given(), "") << "a scroll within the same range touches no cell";
    EXPECT_EQ(Requested(), "");
}

// The scripts destroy a cell the list shows: the list never touches it again, does not give
// it back, and asks for its slot anew at the next scroll.
TEST_F(ListCycle, ACellDestroyedBehindTheListsBackIsSkippedAndItsSlotAskedForAgain) {
    GridView* grid = MakeColumn(10);
    grid->Reload();
    scene->ui.frames.Step();
    ShowFromTop(50);
    ASSERT_EQ(Names(grid->ActiveCells()), (std::vector<std::string>{"Cell 0", "Cell 1", "Cell 2", "Cell 3"}));
    // The list gets no notice of this, so it has to find out for itself that the object is gone
    // the next time it uses its cells.
    Object::DestroyImmediate(grid->ActiveCells()[1]);
    EXPECT_EQ(Names(grid->ActiveCells()), (std::vector<std::string>{"Cell 0", "Cell 2", "Cell 3"}));
    Run("Forget()");
    // The view from 60 to 360 shows rows 0 to 3 as before, so the request for cell 1 comes from
    // the gap and not from a new range.
    ShowFromTop(60);
    EXPECT_EQ(Given(), "");
    EXPECT_EQ(Requested(), "1") << "the lost slot, within the same range";
    ASSERT_EQ(grid->ActiveCells().size(), 4u);

    // Destroyed at the end of a frame, then a reload: the dead one is not given back.
    Object::Destroy(grid->ActiveCells()[0]);
    // Destroy takes effect at the end of the frame, so the cell is gone only after this step and
    // the reload meets a dead entry.
    scene->ui.frames.Step();
    Run("Forget()");
    grid->Reload();
    scene->ui.frames.Step();
    EXPECT_EQ(Given(), "1,2,3");
    // The reload keeps the scroll position, so the same four slots are filled again, including the
    // one whose cell died.
    EXPECT_EQ(Requested(), "0,1,2,3");
}

TEST_F(ListCycle, ActiveCellsAscendAfterABackwardScroll) {
    GridView* grid = MakeColumn(10);
    grid->Reload();
    scene->ui.frames.Step();
    ShowFromTop(150);
    // Scrolling back brings in cell 0 after cells 1 to 3 are already there, so it has to go to the
    // front of the active cells and not to the end.
    ShowFromTop(50);
    EXPECT_EQ(Names(grid->ActiveCells()), (std::vector<std::string>{"Cell 0", "Cell 1", "Cell 2", "Cell 3"}));
    // Cell 0 is where its slot is: the top row of the content.
    RectTransform* zero = grid->ActiveCells().front()->GetComponent<RectTransform>();
    // Cell positions count up from the content's bottom left corner, and the pivot is the cell's
    // top left, so the top row of a 1000-high content sits at y = 1000.
    EXPECT_EQ(zero->anchoredPosition(), Vector2(0, 1000));
    EXPECT_EQ(zero->pivot(), Vector2(0, 1));
    EXPECT_EQ(zero->parent(), scene->content);
}

TEST_F(ListCycle, JumpPastTheEndLandsOnTheLastCell) {
    GridView* grid = MakeColumn(10);
    grid->Reload();
    scene->ui.frames.Step();
    // A speed of 0 jumps without animation. The index is brought down to the last cell, 9, so the
    // end of the range reads 10.
    grid->JumpToIndex(50, 0, 0);
    EXPECT_TRUE(grid->IsJumping());
    scene->ui.frames.Step(2);
    EXPECT_FALSE(grid->IsJumping());
    EXPECT_EQ(grid->ActiveCellsEndIndex(), 10) << "the last cell is showing";
}

TEST_F(ListCycle, JumpWaitsForAnEmptyListToFill) {
    GridView* grid = MakeColumn(0);
    grid->Reload();
    scene->ui.frames.Step();
    grid->JumpToIndex(2, 0, 0);
    scene->ui.frames.Step(2);
    EXPECT_TRUE(grid->IsJumping()) << "pending while the list is empty";
    Run("count = 10");
    grid->Reload();
    // The reload does not cancel the waiting jump: these two steps build the ten cells and then
    // carry it out.
    scene->ui.frames.Step(2);
    EXPECT_FALSE(grid->IsJumping());
    // Index 2 of a top-down column: its row starts 200 below the top.
    EXPECT_NEAR(scene->scroll->verticalNormalizedPosition(), 1.0f - 200.0f / 700.0f, 1e-4f);
    // Row 1 ends exactly at the view's top edge and no longer counts as shown.
    EXPECT_EQ(grid->ActiveCellsStartIndex(), 2);
}

TEST_F(ListCycle, AnimatedJumpMovesAlongTheListsAxis) {
    // A vertical column approaches along y at speed x frame time per frame, x stays.
    GridView* grid = MakeColumn(10);
    grid->Reload();
    scene->ui.frames.Step();
    // The content starts centred, at 0.5, with half of the scroll range to go. At a speed of 0.5
    // and 30 frames a second that takes about 30 frames, so one step is still on the way and 60
    // more are enough.
    const float startY = scene->scroll->verticalNormalizedPosition();
    const float startX = scene->scroll->horizontalNormalizedPosition();
    const float targetY = 1.0f;  // index 0 counts from the top
    ASSERT_GT(std::fabs(startY - targetY), 0.1f);
    grid->JumpToIndex(0, 0, 0.5f);
    scene->ui.frames.Step();
    EXPECT_TRUE(grid->IsJumping()) << "mid-animation after one frame";
    const float sign = targetY > startY ? 1.0f : -1.0f;
    EXPECT_NEAR(scene->scroll->verticalNormalizedPosition(), startY + sign * 0.5f / 30.0f, 1e-3f);
    EXPECT_NEAR(scene->scroll->horizontalNormalizedPosition(), startX, 1e-4f);
    scene->ui.frames.Step(60);
    EXPECT_FALSE(grid->IsJumping());
    EXPECT_NEAR(scene->scroll->verticalNormalizedPosition(), targetY, 1e-4f);

    // A horizontal row of 10 cells advances by speed x frame time per frame.
    GridView* row = nullptr;
    {
        // Replaces the fixture's scene, so the grid from above is not used past this point. The
        // new grid keeps its default scroll direction, which is horizontal.
        NewScene();
        row = scene->Add<GridView>();
        row->cellSize = {100, 100};
        Connect(row);
        row->Reload();
        scene->ui.frames.Step();
    }
    ASSERT_NEAR(scene->scroll->horizontalNormalizedPosition(), 0.5f, 1e-4f);
    row->JumpToIndex(9, 0, 0.6f);
    scene->ui.frames.Step();
    EXPECT_TRUE(row->IsJumping());
    EXPECT_NEAR(scene->scroll->horizontalNormalizedPosition(), 0.5f + 0.6f / 30.0f, 1e-3f);
    scene->ui.frames.Step(60);
    EXPECT_FALSE(row->IsJumping());
    // Cell 9 starts 900 into a content that has 700 to scroll, so the jump aims at about 1.286,
    // past the normal end of 1. The 0.786 from the middle takes about 40 frames at 0.02 each.
    EXPECT_NEAR(scene->scroll->horizontalNormalizedPosition(), 900.0f / 700.0f, 1e-3f);
}

TEST_F(ListCycle, NoSnappingWhileDragging) {
    GridView* grid = MakeColumn(10);
    grid->snapping = true;
    grid->Reload();
    scene->ui.AddEventSystem();
    scene->ui.frames.Step();
    const float rest = scene->content->anchoredPosition().y;
    // A real drag through the event system: press on the view, move up in steps, hold.
    const Zemble::Vector2 at = UITests::UIScene::ScreenCenter(scene->view);
    // The second argument keeps the button down, so the moves below count as one drag until
    // Release.
    scene->ui.Click(at, true);
    for (int dy = 10; dy <= 60; dy += 10) scene->ui.MoveMouse(at + Zemble::Vector2(0, static_cast<float>(dy)));
    const float held = scene->content->anchoredPosition().y;
    // Asks for more than 20 of the 60 moved and not for an exact distance, since the point here is
    // only that the drag took hold.
    EXPECT_GT(held, rest + 20.0f) << "the drag moved the content up";
    scene->ui.frames.Step(3);
    EXPECT_EQ(scene->content->anchoredPosition().y, held) << "held still: no snapping during the drag";
    scene->ui.Release();
    scene->ui.frames.Step();
    EXPECT_NE(scene->content->anchoredPosition().y, held) << "snapping resumes on the next frame";
}

TEST_F(ListCycle, MissingOrEmptyDataIsSkippedWithAnError) {
    testsupport::LogCapture log;
    GridView* grid = scene->Add<GridView>();
    grid->scrollDirection = GridView::ScrollDirectionEnum::Vertical;
    grid->cellSize = {100, 100};
    // Reloading before Connect leaves the count delegate unset; the list reports it and goes on
    // with no cells.
    grid->Reload();
    scene->ui.frames.Step();
    EXPECT_EQ(grid->CellCount(), 0) << "no count delegate: an empty list";
    EXPECT_TRUE(log.Contains("The cell count delegate is not set"));

    Run("count = -4");
    Connect(grid);
    grid->Reload();
    scene->ui.frames.Step();
    EXPECT_EQ(grid->CellCount(), 0) << "a negative count counts as 0";

    Run("count = 10 function GetCell(i) if i == 4 then return nil end return TakeCell(i) end");
    // Points the list at the function just defined, which withholds cell 4. The slot stays empty
    // while its neighbours in the centred range 3 to 6 are still shown.
    grid->GetCellDel = Takrel::DelegateFactory::CreateDelegate<Takrel::ListView_GetCellDelegate>(state->GetFunction("GetCell"));
    grid->Reload();
    scene->ui.frames.Step();
    EXPECT_EQ(Names(grid->ActiveCells()), (std::vector<std::string>{"Cell 3", "Cell 5", "Cell 6"}));
    EXPECT_TRUE(log.Contains("gave no object for cell 4"));
}

TEST_F(ListCycle, WithoutRecycleCellsGoBackToThePool) {
    GridView* grid = MakeColumn(10);
    grid->RecycleCellDel = {};
    grid->Reload();
    scene->ui.frames.Step();
    // The capture starts after the first reload, so the four messages come from returning its four
    // cells during the second.
    testsupport::LogCapture log;
    grid->Reload();
    scene->ui.frames.Step();
    // The pool did not hand these out: it destroys them with its warning.
    EXPECT_EQ(log.Count("not allocated by this pool"), 4);
    EXPECT_EQ(grid->ActiveCells().size(), 4u);
}

// ---- the grid's numbers ----

TEST(GridViewGeometry, TenCellsInRowsOfThree) {
    ViewsTests::ScrollView scene({160, 178});
    GridView* grid = scene.Add<GridView>();
    grid->scrollDirection = GridView::ScrollDirectionEnum::Vertical;
    grid->cellSize = {50, 40};
    grid->spacing = {5, 6};
    grid->arrangeCount = 3;
    // Ten cells at three per row need four rows: 3 x 50 + 2 x 5 = 160 wide and 4 x 40 + 3 x 6 =
    // 178 high, exactly the size of the view, so the whole content shows.
    EXPECT_EQ(grid->CalculateContentSize(10), Vector2(3 * 50 + 2 * 5, 4 * 40 + 3 * 6));
    scene.content->SetSizeDelta({160, 178});
    int start = -1;
    int end = -1;
    grid->CalculateCurrentActiveCellRange({0, 1}, start, end);
    EXPECT_EQ(start, 0) << "the top starts at index 0";
    EXPECT_EQ(end, 12) << "a whole number of rows; the list clamps it to the count";

    std::vector<GameObject*> made;
    // Cells are requested in ascending order from index 0, so the entry at i in made is cell i.
    grid->CellCountDel = Takrel::ListView_CellCountDelegate([] { return 10; });
    grid->GetCellDel = Takrel::ListView_GetCellDelegate([&](int) {
        GameObject* go = GameObject::Create("c");
        go->AddComponent<RectTransform>();
        made.push_back(go);
        return go;
    });
    grid->Reload();
    scene.ui.frames.Step();
    EXPECT_EQ(grid->ActiveCellsEndIndex(), 10);
    ASSERT_EQ(made.size(), 10u);
    // Index 9 is row 3, column 0. Rows are 40 + 6 = 46 apart, which puts its top at 178 - 138 =
    // 40.
    EXPECT_EQ(made[9]->GetComponent<RectTransform>()->anchoredPosition(), Vector2(0, 178 - 3 * 46)) << "the last row holds one";

    // Reverse fill: cell 0 at the right of its row; horizontal, at the top of its column.
    grid->fillDirection = GridView::FillDirectionEnum::Reverse;
    // LayoutCell reads the directions when it is called, so the cell can be placed again without a
    // reload. Column 2 of the reversed row starts at 2 x 55 = 110.
    grid->LayoutCell(made[0], 0);
    EXPECT_EQ(made[0]->GetComponent<RectTransform>()->anchoredPosition(), Vector2(2 * 55, 178));
    grid->scrollDirection = GridView::ScrollDirectionEnum::Horizontal;
    grid->LayoutCell(made[0], 0);
    // In a horizontal grid the three cells stack in a column, and the reversed cell 0 takes the
    // top slot, 2 x 46 = 92 up. The pivot is now the lower left corner, so this is the cell's
    // bottom edge.
    EXPECT_EQ(made[0]->GetComponent<RectTransform>()->anchoredPosition(), Vector2(0, 2 * 46));
    EXPECT_EQ(made[0]->GetComponent<RectTransform>()->pivot(), Vector2(0, 0));
}

TEST(GridViewGeometry, ArrangeCountBelowOneCountsAsOne) {
    ViewsTests::ScrollView scene;
    GridView* grid = scene.Add<GridView>();
    grid->scrollDirection = GridView::ScrollDirectionEnum::Vertical;
    grid->cellSize = {100, 100};
    grid->arrangeCount = 0;
    // One cell per row makes four rows of 100, and index 3 starts after three of them.
    EXPECT_EQ(grid->CalculateContentSize(4), Vector2(100, 400));
    EXPECT_EQ(grid->GetCellPositionAtIndex(3), Vector2(0, 300));
}

TEST(GridViewGeometry, ZeroCellAndPageSizesShowNothingAndWarnOnce) {
    // The default sizes are zero: no cell index may come from a division by them.
    testsupport::LogCapture log;
    // Offers five cells, so an empty range below comes from the zero sizes and not from a lack of
    // data.
    const auto cells = [](Takrel::ListView* list) {
        list->CellCountDel = Takrel::ListView_CellCountDelegate([] { return 5; });
        list->GetCellDel = Takrel::ListView_GetCellDelegate([](int) {
            GameObject* go = GameObject::Create("c");
            go->AddComponent<RectTransform>();
            return go;
        });
    };
    for (auto direction : {GridView::ScrollDirectionEnum::Vertical, GridView::ScrollDirectionEnum::Horizontal}) {
        ViewsTests::ScrollView scene;
        GridView* grid = scene.Add<GridView>();
        grid->scrollDirection = direction;
        // Snapping also works out a cell index from the cell size, so it is on here to cover that
        // path too.
        grid->snapping = true;
        cells(grid);
        grid->Reload();
        scene.ui.frames.Step(3);
        int start = -1, end = -1;
        grid->CalculateCurrentActiveCellRange({0.5f, 0.5f}, start, end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, 0);
        EXPECT_EQ(grid->ActiveCellsEndIndex(), 0);
    }
    // Two directions make two views, and each one warns once although the reload, three steps and
    // the direct call all meet the zero size.
    EXPECT_EQ(log.Count("GridView: cell size and spacing leave no room per cell"), 2) << "once per view";
    for (auto direction : {PageView::PageDirectionEnum::Horizontal, PageView::PageDirectionEnum::Vertical}) {
        ViewsTests::ScrollView scene;
        PageView* pages = scene.Add<PageView>();
        pages->pageDirection = direction;
        pages->snapping = true;
        cells(pages);
        pages->Reload();
        scene.ui.frames.Step(3);
        int start = -1, end = -1;
        pages->CalculateCurrentActiveCellRange({0.5f, 0.5f}, start, end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, 0);
        EXPECT_EQ(pages->ActiveCellsMiddleIndex(), 0);
    }
    EXPECT_EQ(log.Count("PageView: page size and spacing leave no room per page"), 2);
    // A huge arrange count with a tiny cell stays within int's range.
    ViewsTests::ScrollView scene;
    GridView* grid = scene.Add<GridView>();
    grid->scrollDirection = GridView::ScrollDirectionEnum::Vertical;
    grid->cellSize = {1e-30f, 1e-30f};
    grid->arrangeCount = 1 << 30;
    scene.content->SetSizeDelta({300, 3000});
    int start = -1, end = -1;
    // 3000 / 1e-30 rows, times 2^30 cells in each, is far beyond an int, so the end is held at
    // INT_MAX instead of overflowing.
    grid->CalculateCurrentActiveCellRange({0, 0}, start, end);
    EXPECT_EQ(end, INT_MAX);
}

TEST(GridViewGeometry, SnapEndsWithinSnapSpeedTimesThreeHundredths) {
    // 10 rows of 100 in a 300 view: the content's anchored y of 350 - 100c shows row c at the
    // bottom of the view.
    struct Case {
        float from;
        float expected;
    };
    // The nearest stop is 350 - 300 = 50. With a snap speed of 5 the landing distance is 5 x 0.03
    // = 0.15, so 50.1 and 49.86 land at once. From 60 the frame covers 5/30 of the remaining 10
    // and ends near 58.33.
    for (Case c : {Case{50.1f, 50.0f}, Case{49.86f, 50.0f}, Case{60.0f, 60.0f - 10.0f * (5.0f / 30.0f)}}) {
        ViewsTests::ScrollView scene;
        GridView* grid = scene.Add<GridView>();
        grid->scrollDirection = GridView::ScrollDirectionEnum::Vertical;
        grid->cellSize = {100, 100};
        grid->snapping = true;
        grid->CellCountDel = Takrel::ListView_CellCountDelegate([] { return 10; });
        grid->GetCellDel = Takrel::ListView_GetCellDelegate([](int) {
            GameObject* go = GameObject::Create("c");
            go->AddComponent<RectTransform>();
            return go;
        });
        // The building frame runs without snapping, so the step after the content is moved makes
        // the one and only snap.
        grid->snapping = false;
        grid->Reload();
        scene.ui.frames.Step();
        grid->snapping = true;
        scene.content->SetAnchoredPosition({0, c.from});
        scene.ui.frames.Step();
        EXPECT_NEAR(scene.content->anchoredPosition().y, c.expected, 1e-3f) << "from " << c.from;
    }
}

// ---- the linear layout ----

TEST_F(ListCycle, LinearOffsetsAndTheStraddlingCell) {
    Run("sizes = { {x = 80, y = 10}, {x = 90, y = 20}, {x = 70, y = 30} } count = 3");
    LinearView* list = scene->Add<LinearView>();
    list->scrollDirection = LinearView::ScrollDirectionEnum::Vertical;
    list->spacing = 5;
    Connect(list);
    // The width is that of the widest cell. Spacing follows each cell, the last one too: 10 + 5 =
    // 15, 15 + 20 + 5 = 40, 40 + 30 + 5 = 75. The running sums are the offsets checked below.
    EXPECT_EQ(list->CalculateContentSize(3), Vector2(90, 75));
    EXPECT_EQ(list->cellOffsetArray, (std::vector<float>{0, 15, 40}));
    EXPECT_EQ(list->cellSizeArray, (std::vector<float>{10, 20, 30}));
    EXPECT_EQ(list->CalculateContentSize(0), Vector2(0, 0));
    EXPECT_EQ(list->cellOffsetArray.size(), 3u) << "count 0 touches nothing";

    // A content of 75 in a view of 20: p = ny * 55 lands on cell 1's start at ny = 15/55.
    scene->view->SetSizeDelta({100, 20});
    scene->content->SetSizeDelta({90, 75});
    list->Reload();
    scene->ui.frames.Step();
    int start = -1;
    int end = -1;
    // The view covers 15 to 35, which is just cell 1; cell 2 starts at 40 and stays out, hence the
    // end of 2.
    list->CalculateCurrentActiveCellRange({0, 15.0f / 55.0f}, start, end);
    EXPECT_EQ(start, 0) << "the cell before the one starting at the edge";
    EXPECT_EQ(end, 2);

    Run("count = 2");
    list->Reload();
    scene->ui.frames.Step();
    // The arrays can be longer than the list, so code that reads them has to stop at CellCount and
    // not at their size.
    EXPECT_EQ(list->cellOffsetArray.size(), 3u) << "never shrunk";
    EXPECT_EQ(list->CellCount(), 2);
}

// Counts what a cell is told of its rectangle.
class DimensionsWatch : public ScriptBehaviour {
    ZEMBLE_COMPONENT(DimensionsWatch, ScriptBehaviour)
public:
    int changes = 0;
    void OnRectTransformDimensionsChange() override { ++changes; }
};

TEST_F(ListCycle, LinearReloadLaysKeptCellsOutAgainAndTellsOnlyRealChanges) {
    // The data source keeps its cells, so every reload hands the same cell to the same slot.
    ASSERT_EQ(Run(R"(
        sizes = { {x = 50, y = 10}, {x = 50, y = 20} } count = 2 kept = {}
        function KeepCell(i) kept[i + 1] = kept[i + 1] or TakeCell(i) return kept[i + 1] end
        function Keep(i, go) end
    )"), "");
    LinearView* list = scene->Add<LinearView>();
    list->scrollDirection = LinearView::ScrollDirectionEnum::Vertical;
    // Sets the fixture's delegates first; the two below then replace the ones that hand out and
    // take back cells. Keep does nothing, so a returned cell stays alive for the next reload.
    Connect(list);
    using Takrel::DelegateFactory;
    list->GetCellDel = DelegateFactory::CreateDelegate<Takrel::ListView_GetCellDelegate>(state->GetFunction("KeepCell"));
    list->RecycleCellDel = DelegateFactory::CreateDelegate<Takrel::ListView_RecycleCellDelegate>(state->GetFunction("Keep"));
    list->Reload();
    scene->ui.frames.Step();
    auto cellsNow = list->ActiveCells();
    ASSERT_EQ(cellsNow.size(), 2u);
    std::vector<Ref<RectTransform>> rts;
    std::vector<DimensionsWatch*> watches;
    for (GameObject* cell : cellsNow) {
        rts.emplace_back(RectTransform::Of(cell->transform()));
        // Added after the first layout, so the counters start at 0 and leave out the initial
        // sizing.
        watches.push_back(cell->AddComponent<DimensionsWatch>());
    }

    // Nothing changed: each cell is placed again, and told nothing.
    for (auto& rt : rts) rt->hasChanged = false;
    list->Reload();
    scene->ui.frames.Step();
    for (std::size_t i = 0; i < 2; ++i) {
        // The flag shows that the cell was written to again, while a count of 0 shows that writing
        // equal values sends no notice.
        EXPECT_TRUE(rts[i]->hasChanged) << i;
        EXPECT_EQ(watches[i]->changes, 0) << i;
    }

    // A cell moved by hand and a new size: both are laid out again, each told once.
    rts[0]->SetPivot({0.5f, 0.5f});
    rts[0]->SetAnchoredPosition({7, 7});
    // Moving the cell by hand may send notices of its own, so the count starts again just before
    // the reload.
    watches[0]->changes = 0;
    // Lua tables start at 1, so this is the size of cell 1.
    Run("sizes[2].y = 30");
    list->Reload();
    scene->ui.frames.Step();
    EXPECT_EQ(rts[0]->pivot(), Vector2(0, 0));
    EXPECT_EQ(rts[0]->anchoredPosition(), Vector2(0, 0));
    // Only the height comes from the source: its x is 50, yet the width reads 100.
    EXPECT_EQ(rts[0]->sizeDelta(), Vector2(100, 10));
    EXPECT_EQ(rts[1]->anchoredPosition(), Vector2(0, 10));
    EXPECT_EQ(rts[1]->sizeDelta(), Vector2(100, 30));
    // Cell 0 kept its height and is told of the pivot put back; cell 1 is told of its height going
    // from 20 to 30. Each hears it once, however many properties the layout sets.
    EXPECT_EQ(watches[0]->changes, 1);
    EXPECT_EQ(watches[1]->changes, 1);
}

TEST_F(ListCycle, VerticalLinearAndPageJumpsToIndexZeroLandAtTheBottom) {
    Run("sizes = {} for i = 1, 10 do sizes[i] = {x = 100, y = 100} end count = 10");
    LinearView* list = scene->Add<LinearView>();
    list->scrollDirection = LinearView::ScrollDirectionEnum::Vertical;
    Connect(list);
    list->Reload();
    scene->ui.frames.Step();
    list->JumpToIndex(0, 0, 0);
    scene->ui.frames.Step();
    // Linear and page lists count upwards from the bottom, so index 0 lies at a normalised
    // position of 0, where a vertical grid has it at 1.
    EXPECT_NEAR(scene->scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_EQ(list->ActiveCellsStartIndex(), 0);
    RectTransform* zero = list->ActiveCells().front()->GetComponent<RectTransform>();
    EXPECT_EQ(zero->anchoredPosition(), Vector2(0, 0)) << "cell 0 sits at the bottom";

    // Starts over for the page view; the linear list belongs to the earlier scene and is not used
    // again.
    NewScene();
    PageView* pages = scene->Add<PageView>();
    pages->pageDirection = PageView::PageDirectionEnum::Vertical;
    pages->pageSize = {100, 100};
    Connect(pages);
    pages->Reload();
    scene->ui.frames.Step();
    pages->JumpToIndex(0, 0, 0);
    scene->ui.frames.Step();
    EXPECT_NEAR(scene->scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_EQ(pages->ActiveCellsMiddleIndex(), 0);
}

// ---- the page view ----

TEST_F(ListCycle, PageViewGeometryAndScale) {
    Run("count = 5");
    PageView* pages = scene->Add<PageView>();
    pages->pageSize = {100, 100};
    pages->spacing = 20;
    pages->scaleRange = 120;
    pages->pageScale = 0.3f;
    // Asked before Connect and the first reload, so there are no cells to look at and the answer
    // must still be a valid 0.
    EXPECT_EQ(pages->ActiveCellsMiddleIndex(), 0) << "an empty page view: from the geometry alone";
    Connect(pages);
    pages->Reload();
    scene->ui.frames.Step();
    // Five pages and four gaps take 580. The other 200 is a margin of (300 - 100) / 2 = 100 at
    // each end, which lets the first and last page reach the middle of the view.
    EXPECT_EQ(scene->content->sizeDelta().x, 780);
    EXPECT_NEAR(scene->scroll->horizontalNormalizedPosition(), 0.5f, 1e-4f);
    scene->scroll->SetHorizontalNormalizedPosition(0);
    scene->ui.frames.Step(2);
    EXPECT_EQ(pages->ActiveCellsStartIndex(), 0);
    // At the left end the view covers 0 to 300. Page 0 spans 100 to 200, page 1 spans 220 to 320
    // and is partly visible, and page 2 starts at 340.
    EXPECT_EQ(pages->ActiveCellsEndIndex(), 2);
    EXPECT_EQ(pages->ActiveCellsMiddleIndex(), 0);
    std::vector<GameObject*> shown = pages->ActiveCells();
    ASSERT_EQ(shown.size(), 2u);
    RectTransform* p0 = shown[0]->GetComponent<RectTransform>();
    RectTransform* p1 = shown[1]->GetComponent<RectTransform>();
    // Pages are placed by their centres: 100 + 50 = 150 for the first, and one page and gap, 120,
    // further on for the second.
    EXPECT_EQ(p0->anchoredPosition(), Vector2(150, 50));
    EXPECT_EQ(p1->anchoredPosition(), Vector2(270, 50));
    EXPECT_NEAR(p0->localScale().x, 1.0f, 1e-5f) << "the centred page";
    EXPECT_NEAR(p1->localScale().x, 0.5f, 1e-5f) << "scaleRange away: one half";
    pages->pageScale = 0.7f;
    // With 780 - 300 = 480 to scroll this moves the view by 0.048: enough of a scroll to have the
    // scales worked out again, too little to change which pages show.
    scene->scroll->SetHorizontalNormalizedPosition(0.0001f);
    scene->ui.frames.Step(2);
    EXPECT_NEAR(p1->localScale().x, 0.7f, 1e-5f) << "never below pageScale";
}

TEST(PageViewGeometry, PageAsWideAsTheView) {
    ViewsTests::ScrollView scene;
    PageView* pages = scene.Add<PageView>();
    pages->pageSize = {300, 300};
    scene.content->SetSizeDelta(pages->CalculateContentSize(4));
    // A page as wide as the view needs no margin to be centred, so the width is just 4 x 300.
    EXPECT_EQ(scene.content->sizeDelta(), Vector2(1200, 300));
    int start = -1;
    int end = -1;
    pages->CalculateCurrentActiveCellRange({0, 0}, start, end);
    EXPECT_EQ(start, 0);
    // Page 1 starts exactly where the view ends, at 300, and is still counted in the range.
    EXPECT_EQ(end, 2);
}

TEST(PageViewGeometry, SnapsToTheNearestPage) {
    ViewsTests::ScrollView scene;
    PageView* pages = scene.Add<PageView>();
    pages->pageSize = {100, 100};
    pages->spacing = 20;
    pages->CellCountDel = Takrel::ListView_CellCountDelegate([] { return 5; });
    pages->GetCellDel = Takrel::ListView_GetCellDelegate([](int) {
        GameObject* go = GameObject::Create("p");
        go->AddComponent<RectTransform>();
        return go;
    });
    pages->Reload();
    scene.ui.frames.Step();
    // Switched on after the building frame, so each step below is one snap from a known position.
    pages->snapping = true;
    // 0.5 * (780 - 300) - 120 * c: page 2 centred at 0; a content at 0.02 is within 0.03.
    scene.content->SetAnchoredPosition({0.02f, 0});
    scene.ui.frames.Step();
    EXPECT_EQ(scene.content->anchoredPosition().x, 0.0f);
    scene.content->SetAnchoredPosition({30, 0});
    scene.ui.frames.Step();
    // The distance to the stop shrinks by 1/30 per frame, so 30 becomes 29. The neighbouring stops
    // are 120 away from page 2's, which keeps page 2 the nearest.
    EXPECT_NEAR(scene.content->anchoredPosition().x, 30.0f - 30.0f / 30.0f, 1e-3f);
}

} // namespace

ZEMBLE_REGISTER_COMPONENT(DimensionsWatch)
