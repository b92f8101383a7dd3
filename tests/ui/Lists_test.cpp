// The script-filled lists: the recycling scroller's data sources and cell view, the page cells
// of the framework's list view, the two pagers and the circle layout.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include <cmath>
#include <stdexcept>

#include "framework/assets/GameObjectPool.h"
#include "framework/ui/views/PageView.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/GameObject.h"
#include "platform/scroller/ReelScroller.h"
#include "platform/scroller/SmallListPool.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "support/LogCapture.h"
#include "support/UITestSupport.h"
#include "ui/CircleLayoutGroup.h"
#include "ui/ListViewCell.h"
#include "ui/ListViewDelegate.h"
#include "ui/ListViewPageScroll.h"
#include "ui/ListViewPageScroll2.h"
#include "ui/ListViewSimpleDelegate.h"
#include "ui/PageViewSimpleDelegate.h"

using namespace Zemble;
using Reel::Scrolling::ReelCellView;
using Reel::Scrolling::ReelScroller;
using UITests::UIScene;

namespace {

// A 300 x 300 scroller on the canvas with a simple delegate and a 100 x 40 cell template.
class SimpleListTest : public ::testing::Test {
protected:
    UIScene ui{800, 600};
    Ref<ReelScroller> scroller;
    Ref<ListViewSimpleDelegate> list;
    Ref<ListViewCell> prefab;

    void SetUp() override {
        auto* view = ui.Add<UI::Image>("List", {300, 300});
        // Kept inactive while the components and the template are put in place, so that they wake
        // up together with everything set.
        view->gameObject()->SetActive(false);
        scroller = view->gameObject()->AddComponent<ReelScroller>();
        list = view->gameObject()->AddComponent<ListViewSimpleDelegate>();
        GameObject* cell = GameObject::Create("Cell");
        cell->AddComponent<RectTransform>()->SetSizeDelta({100, 40});
        prefab = cell->AddComponent<ListViewCell>();
        cell->SetActive(false);
        list->cellPrefab = prefab.get();
        view->gameObject()->SetActive(true);
    }
};

// The size comes from the callback if there is one and it succeeds, then from the template, then
// from a fixed 10.
TEST_F(SimpleListTest, CellSizesFallBackToTheTemplateThenTen) {
    EXPECT_EQ(scroller->Delegate(), list.get());
    EXPECT_EQ(list->GetNumberOfCells(scroller.get()), 0) << "no count callback";
    // A vertical list measures along its height, so the 100 x 40 template gives 40; the horizontal
    // one below gives 100.
    EXPECT_FLOAT_EQ(list->GetCellViewSize(scroller.get(), 0), 40);
    scroller->scrollDirection = ReelScroller::ScrollDirectionEnum::Horizontal;
    EXPECT_FLOAT_EQ(list->GetCellViewSize(scroller.get(), 0), 100);
    list->CellSizeDel = [](int i) { return i * 10; };
    EXPECT_FLOAT_EQ(list->GetCellViewSize(scroller.get(), 3), 30);
    // A callback that throws is logged as an error and treated as if it were absent, so the size
    // is the template's width again.
    list->CellSizeDel = [](int) -> int { throw std::runtime_error("size failed"); };
    testsupport::LogCapture log;
    EXPECT_FLOAT_EQ(list->GetCellViewSize(scroller.get(), 3), 100);
    EXPECT_TRUE(log.Contains(LogType::Error, "size failed"));
    list->CellSizeDel = nullptr;
    list->SetCellPrefab(nullptr);
    EXPECT_FLOAT_EQ(list->GetCellViewSize(scroller.get(), 0), 10);
}

TEST_F(SimpleListTest, VisibleCellsAreFilledRefreshedAndReused) {
    std::vector<std::pair<int, int>> refreshed;
    list->NumberOfCellsDel = [] { return 20; };
    list->CellRefreshDel = [&](ReelCellView* cell, int data, int index) {
        EXPECT_NE(dynamic_cast<ListViewCell*>(cell), nullptr);
        refreshed.push_back({data, index});
    };
    scroller->ReloadData();
    // 300 / 40 is 7.5, so the eighth cell is only half visible but still needed.
    ASSERT_EQ(scroller->ActiveCellViews().size(), 8u) << "300 / 40: cells 0..7";
    EXPECT_EQ(refreshed.size(), 8u);
    EXPECT_EQ(refreshed[7], std::make_pair(7, 7));

    refreshed.clear();
    scroller->RefreshActiveCellViews();
    EXPECT_EQ(refreshed.size(), 8u) << "each cell redraws without the scroller asking";

    int madeBefore = 0;
    for (auto& v : scroller->ActiveCellViews()) madeBefore += v ? 1 : 0;
    // 400 / 40 = 10, so cell 10 is now the first one shown. The 300 units below it again need 8
    // cells, and the check allows one more.
    scroller->SetScrollPosition(400);
    EXPECT_EQ(scroller->ActiveCellViews().front()->dataIndex, 10);
    EXPECT_LE(static_cast<int>(scroller->ActiveCellViews().size()), madeBefore + 1);

    // An exception in the refresh callback is logged and does not stop the scroller or lose the
    // cell.
    list->CellRefreshDel = [](ReelCellView*, int, int) { throw std::runtime_error("refresh failed"); };
    testsupport::LogCapture log;
    scroller->RefreshActiveCellViews();
    EXPECT_TRUE(log.Contains(LogType::Error, "refresh failed"));
    ReelCellView* cell = list->GetCellView(scroller.get(), 3, 3);
    EXPECT_NE(cell, nullptr) << "the cell comes back although the refresh failed";
}

// The list's script callbacks remove the list (the scroller and its delegate go with their
// object) or only the delegate, at once or at the end of the frame, while the scroller counts,
// measures or fills its cells.
TEST_F(SimpleListTest, ACallbackThatRemovesTheListEndsTheReload) {
    struct Case {
        const char* name;
        int from;  // 0 the count, 1 a size, 2 a cell's refresh
        bool wholeList;
        bool atOnce;
    };
    // Each case names the callback that does the removing, what is removed and when. The callbacks
    // must still be able to return after their list has gone, and the scroller must then stop
    // using it.
    const Case cases[] = {
        {"count, list, at once", 0, true, true},      {"size, list, at once", 1, true, true},
        {"refresh, list, at once", 2, true, true},    {"refresh, list, end of frame", 2, true, false},
        {"size, delegate, at once", 1, false, true},  {"refresh, delegate, at once", 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases remove the list, so it is built anew whenever the one before left none.
        if (!scroller) SetUp();
        Ref<GameObject> owner = scroller->gameObject();
        bool done = false;
        auto kill = [&] {
            // The callbacks run once per cell or more, but the removal must happen only once.
            if (done) return;
            done = true;
            Object* target = c.wholeList ? static_cast<Object*>(owner.get()) : static_cast<Object*>(list.get());
            if (c.atOnce) Object::DestroyImmediate(target);
            else Object::Destroy(target);
        };
        list->NumberOfCellsDel = [&] {
            if (c.from == 0) kill();
            return 20;
        };
        list->CellSizeDel = [&](int) {
            if (c.from == 1) kill();
            return 40;
        };
        list->CellRefreshDel = [&](ReelCellView*, int, int) {
            if (c.from == 2) kill();
        };
        scroller->ReloadData();
        // Lets a removal put off to the end of the frame take place before the checks.
        ui.frames.Step();
        EXPECT_TRUE(done);
        // The object survives only when the delegate alone was removed. The delegate itself is
        // gone in all six cases.
        EXPECT_EQ(static_cast<bool>(owner), !c.wholeList);
        EXPECT_FALSE(list);
        if (owner) {
            // Without its delegate the scroller shows nothing and asks no one.
            EXPECT_EQ(scroller->Delegate(), nullptr);
            scroller->ReloadData();
            Object::DestroyImmediate(owner.get());
        }
    }
}

TEST_F(SimpleListTest, ATemplateThatIsNoListCellFailsTheRequest) {
    // Carries the scroller's plain cell view and no ListViewCell, which the simple delegate needs
    // to set up its refresh.
    GameObject* plain = GameObject::Create("Plain");
    plain->AddComponent<RectTransform>();
    auto* view = plain->AddComponent<ReelCellView>();
    plain->SetActive(false);
    list->SetCellPrefab(view);
    list->NumberOfCellsDel = [] { return 3; };
    EXPECT_THROW(list->GetCellView(scroller.get(), 0, 0), InvalidOperationException);
    // The same error comes out of the reload: a wrong template is not logged and skipped like a
    // failing callback.
    EXPECT_THROW(scroller->ReloadData(), InvalidOperationException);
}

TEST(SmallListPool, AReleasedListComesBackEmpty) {
    using Pool = Reel::Scrolling::SmallListPool<int>;
    auto list = Pool::Get();
    list->assign({1, 2, 3});
    // Remembers the address, to show that the second request gets the same list back and not a new
    // empty one.
    auto* raw = list.get();
    Pool::Release(list);
    auto again = Pool::Get();
    EXPECT_EQ(again.get(), raw);
    EXPECT_TRUE(again->empty());
}

TEST(ListViewDelegate, HandsTheScriptAnswersThrough) {
    UIScene ui;
    auto source = ListViewDelegate::New();
    // Without a count callback this delegate throws, where ListViewSimpleDelegate answers 0.
    EXPECT_THROW(source->GetNumberOfCells(nullptr), NullReferenceException);
    source->numberOfCellsDel = [] { return 4; };
    source->cellViewSizeDel = [](int i) { return 7 + i; };
    // Stays null, so the test also shows that a null cell is handed back as it is.
    ReelCellView* handed = nullptr;
    source->cellViewDel = [&](ReelScroller*, int data, int index) {
        EXPECT_EQ(data, 2);
        EXPECT_EQ(index, 5);
        return handed;
    };
    EXPECT_EQ(source->GetNumberOfCells(nullptr), 4);
    // The callback's whole number comes back as a float: 7 + 1 = 8.
    EXPECT_FLOAT_EQ(source->GetCellViewSize(nullptr, 1), 8.0f);
    EXPECT_EQ(source->GetCellView(nullptr, 2, 5), nullptr);
}

// A page view on a scroll rect, 300 wide with 300-wide pages.
class PageCellsTest : public ::testing::Test {
protected:
    UIScene ui{800, 600};
    Ref<UI::ScrollRect> scroll;
    Ref<Takrel::PageView> pages;
    Ref<PageViewSimpleDelegate> cells;
    Ref<GameObject> prefab;

    void SetUp() override {
        // The pool is shared between tests, and a page parked by an earlier one would be handed
        // out here.
        Takrel::GameObjectPool::Instance().Reset();
        auto* view = ui.Add<UI::Image>("Pages", {300, 300})->rectTransform();
        view->gameObject()->SetActive(false);
        GameObject* content = GameObject::Create("Content");
        content->AddComponent<RectTransform>()->SetParent(view, false);
        scroll = view->gameObject()->AddComponent<UI::ScrollRect>();
        scroll->SetContent(content->GetComponent<RectTransform>());
        scroll->SetViewport(view);
        scroll->inertia = false;
        pages = view->gameObject()->AddComponent<Takrel::PageView>();
        pages->pageSize = {300, 300};
        cells = view->gameObject()->AddComponent<PageViewSimpleDelegate>();
        GameObject* cell = GameObject::Create("Page");
        cell->AddComponent<RectTransform>();
        prefab = cell;
        cells->cellPrefab = cell;
        view->gameObject()->SetActive(true);
    }
};

TEST_F(PageCellsTest, PageCellsComeFromThePoolAndGoBackToIt) {
    EXPECT_THROW(cells->CellCount(), NullReferenceException) << "a missing count callback is a configuration error";
    std::vector<int> refreshed, recycled;
    cells->NumberOfCellsDel = [] { return 3; };
    cells->CellRefreshDel = [&](int i, GameObject*) { refreshed.push_back(i); };
    cells->CellRecycleDel = [&](int i, GameObject*) { recycled.push_back(i); };
    EXPECT_EQ(cells->CellCount(), 3);
    // The cell is a copy of the template, and asking for it calls the refresh callback with the
    // page's index.
    GameObject* page = cells->GetCell(2);
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page, prefab.get());
    EXPECT_EQ(refreshed, std::vector<int>{2});
    cells->RecycleCell(2, page);
    EXPECT_EQ(recycled, std::vector<int>{2});
    EXPECT_FALSE(page->activeSelf()) << "parked in the pool";
    // The object that served page 2 now serves page 0, so a refresh callback has to set everything
    // that depends on the index.
    EXPECT_EQ(cells->GetCell(0), page) << "and handed out again";
}

// Two conditions must hold for the page to turn: highSensitivity is on and the speed at the end of
// the drag is above 5. The three calls miss the speed, miss the switch and then meet both.
TEST_F(PageCellsTest, OnlyAFlingFasterThanFiveTurnsThePage) {
    cells->NumberOfCellsDel = [] { return 3; };
    cells->highSensitivity = true;
    ui.frames.Step(2);
    EventSystems::PointerEventData e(nullptr);
    scroll->SetVelocity({-5, 0});
    cells->OnEndDrag(e);
    EXPECT_FALSE(pages->IsJumping()) << "exactly 5 keeps the page";
    scroll->SetVelocity({-6, 0});
    cells->highSensitivity = false;
    cells->OnEndDrag(e);
    EXPECT_FALSE(pages->IsJumping());
    cells->highSensitivity = true;
    cells->OnEndDrag(e);
    EXPECT_TRUE(pages->IsJumping());
}

// Five page toggles over a horizontal scroller of 20 cells, 100 wide, in a 400-wide viewport.
class PagerTest : public ::testing::Test {
protected:
    UIScene ui{800, 600};
    Ref<ReelScroller> scroller;
    Ref<ListViewPageScroll> pager;
    std::vector<Ref<UI::Toggle>> toggles;
    int events = 0;

    // A fixed list of 20 * 100 = 2000 units. In a 400-wide viewport the scroll position therefore
    // ends at 1600.
    struct Source : Reel::Scrolling::IReelScrollerDelegate {
        int GetNumberOfCells(ReelScroller*) override { return 20; }
        float GetCellViewSize(ReelScroller*, int) override { return 100; }
        ReelCellView* GetCellView(ReelScroller* s, int, int) override { return s->GetCellView(prefab.get()); }
        Ref<ReelCellView> prefab;
    } source;

    void SetUp() override {
        GameObject* cell = GameObject::Create("Cell");
        cell->AddComponent<RectTransform>();
        source.prefab = cell->AddComponent<ReelCellView>();
        cell->SetActive(false);
        for (int i = 0; i < 5; ++i) toggles.push_back(ui.Add<UI::Toggle>("Toggle", {10, 10}));
        auto* view = ui.Add<UI::Image>("Pager", {400, 100});
        view->gameObject()->SetActive(false);
        scroller = view->gameObject()->AddComponent<ReelScroller>();
        scroller->scrollDirection = ReelScroller::ScrollDirectionEnum::Horizontal;
        scroller->SetDelegate(&source);
        pager = view->gameObject()->AddComponent<ListViewPageScroll>();
        for (auto& t : toggles) pager->pageToggles.push_back(t);
        // Four cells fill the 400-wide viewport, and 20 cells make 5 pages, one for each toggle.
        pager->pageCellNumber = 4;
        view->gameObject()->SetActive(true);
        scroller->ReloadData();
        // Added after the reload, so nothing raised while the pager is set up is counted.
        pager->JumpToPageEvent.Add([this] { ++events; });
    }
    // The scroller can live longer than source, since ui is declared before source and destroyed
    // after it. It must not keep a pointer to it.
    void TearDown() override {
        if (scroller) scroller->SetDelegate(nullptr);
    }
    // One whole drag: the clock moves on between its two ends, so the speed is (to - from) /
    // seconds. The frames stepped at the end let a page animation finish before the test looks.
    void Drag(float from, float to, double seconds) {
        EventSystems::PointerEventData e(nullptr);
        e.position = {from, 50};
        pager->OnBeginDrag(e);
        ui.frames.AdvanceClock(seconds);
        e.position = {to, 50};
        pager->OnEndDrag(e);
        ui.frames.StepSeconds(0.3);
    }
};

TEST_F(PagerTest, AJumpScrollsToThePagesFirstCellAndSetsItsToggleQuietlyWhenItArrives) {
    EXPECT_EQ(pager->pageCount, 5);
    // The page number changes at once, while the scroll position, the toggle and the event wait
    // for the animation.
    pager->JumpToPage(3);
    EXPECT_EQ(pager->GetNowPage(), 3);
    EXPECT_EQ(events, 0) << "raised when the animation ends";
    ui.frames.StepSeconds(0.3);
    // Page 3 starts at cell 3 * 4 = 12, which lies at 12 * 100 = 1200.
    EXPECT_FLOAT_EQ(scroller->scrollPosition, 1200) << "cell 12";
    EXPECT_TRUE(toggles[3]->isOn());
    ui.frames.StepSeconds(0.3);
    EXPECT_EQ(events, 1) << "the toggle did not jump again";

    toggles[1]->SetIsOn(true);
    ui.frames.StepSeconds(0.3);
    EXPECT_EQ(pager->GetNowPage(), 1) << "a toggle turned on selects its page";
    EXPECT_FLOAT_EQ(scroller->scrollPosition, 400);

    // With 5 pages the valid numbers are 0 to 4, so both calls must leave page 1 in place.
    pager->JumpToPage(5);
    pager->JumpToPage(-1);
    EXPECT_EQ(pager->GetNowPage(), 1) << "pages outside the count are ignored";
}

TEST_F(PagerTest, SlowShortDragsSnapBackAndFastOnesTurnWithinTheRange) {
    pager->JumpToPageImmidate(2);
    EXPECT_EQ(events, 1) << "at once";
    EXPECT_EQ(pager->GetCurrentPage(), 2);
    Drag(500, 450, 1.0);
    EXPECT_EQ(pager->GetNowPage(), 2) << "50 units in a second counts as no page turn";
    // Same duration, twice the way: somewhere above 50 and up to 100 units the drag begins to turn
    // the page.
    Drag(500, 400, 1.0);
    EXPECT_EQ(pager->GetNowPage(), 3) << "100 units left: the next page";

    pager->JumpToPageImmidate(0);
    // Fast enough to turn, but moving right means going back, and there is no page before 0.
    Drag(400, 440, 0.1);
    EXPECT_EQ(pager->GetNowPage(), 0) << "400 units a second towards the start stays on page 0";
    // The action is asked before a turn, and false cancels it. Without it this drag of 2000 units
    // a second would go to page 1.
    pager->SetChangeAction([](float) { return false; });
    Drag(500, 300, 0.1);
    EXPECT_EQ(pager->GetNowPage(), 0) << "the scripts refused the turn";
}

TEST_F(PagerTest, AChangeActionThatReplacesItselfOrClosesThePagerEndsTheDragThere) {
    // Replaced while it runs: the running action stays whole and its answer counts.
    const std::string said = "a capture long enough to live on the heap";
    std::string heard;
    pager->SetChangeAction([this, said, &heard](float) {
        pager->SetChangeAction(nullptr);
        heard = said;
        return false;
    });
    Drag(500, 300, 0.1);
    EXPECT_EQ(heard, said);
    EXPECT_EQ(pager->GetNowPage(), 0) << "the scripts refused the turn";
    // Closed by it: the pager jumps nowhere after.
    const int before = events;
    // Returns true, which would allow the turn, although the pager is already destroyed. The pager
    // must check that it still exists before it acts on the answer.
    pager->SetChangeAction([this](float) {
        Object::DestroyImmediate(pager->gameObject());
        return true;
    });
    Drag(500, 300, 0.1);
    EXPECT_FALSE(pager);
    EXPECT_EQ(events, before);
}

// Pages and cells per page are script numbers: a page whose first cell lies past the int range
// lies past the list's end too, and the scroller stops at its last cell.
TEST_F(PagerTest, APageBeyondTheIndexRangeStopsAtTheLastCell) {
    struct Case {
        int cells, pages, page;
        float position;
    };
    // Page 3 with INT_MAX cells per page would start at 3 * INT_MAX, which does not fit an int.
    // The target is held to cell 19 at 1900, and the scroller stops at its end of 1600. The cases
    // with page 0 and with cell 2 * 4 = 8 show that ordinary products still give their exact
    // place.
    const Case cases[] = {
        {INT_MAX, 5, 3, 1600},          // cell 19, the scroll's end
        {INT_MAX, 5, 0, 0},
        {4, INT_MAX, INT_MAX - 1, 1600},
        {INT_MAX, INT_MAX, INT_MAX - 1, 1600},
        {4, INT_MAX, 2, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cells) + " cells, page " + std::to_string(c.page));
        pager->SetPageCellNumBer(c.cells);
        pager->SetPageCount(c.pages);
        pager->JumpToPageImmidate(c.page);
        // The page asked for is kept as the current one even when the scroller had to stop short
        // of it.
        EXPECT_EQ(pager->GetNowPage(), c.page);
        EXPECT_FLOAT_EQ(scroller->scrollPosition, c.position);
    }
}

TEST(ListViewPageScroll2, RaisesItsEventWhenTheJumpIsRequested) {
    UIScene ui{800, 600};
    std::vector<Ref<UI::Toggle>> toggles;
    for (int i = 0; i < 5; ++i) toggles.push_back(ui.Add<UI::Toggle>("Toggle", {10, 10}));
    auto* view = ui.Add<UI::Image>("Pages", {300, 300})->rectTransform();
    view->gameObject()->SetActive(false);
    GameObject* content = GameObject::Create("Content");
    content->AddComponent<RectTransform>()->SetParent(view, false);
    auto* scroll = view->gameObject()->AddComponent<UI::ScrollRect>();
    scroll->SetContent(content->GetComponent<RectTransform>());
    scroll->SetViewport(view);
    auto* pages = view->gameObject()->AddComponent<Takrel::PageView>();
    pages->pageSize = {300, 300};
    pages->CellCountDel = [] { return 20; };
    auto* pager = view->gameObject()->AddComponent<ListViewPageScroll2>();
    for (auto& t : toggles) pager->pageToggles.push_back(t);
    pager->pageCellNumber = 4;
    view->gameObject()->SetActive(true);
    int events = 0;
    pager->JumpToPageEvent.Add([&] { ++events; });

    // Unlike ListViewPageScroll, this pager raises the event and sets the toggle straight away. No
    // frame is stepped before the checks, and the page view is still moving.
    pager->JumpToPage(3);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(pages->IsJumping());
    EXPECT_TRUE(toggles[3]->isOn());
    EXPECT_EQ(events, 1) << "the toggle did not jump again";
    // The page changes as before, but the toggles are left alone.
    pager->withoutToggle = true;
    pager->JumpToPage(2);
    EXPECT_FALSE(toggles[2]->isOn());
    pager->JumpToPageImmidateWithoutToggle(4);
    EXPECT_FALSE(toggles[4]->isOn());
    EXPECT_EQ(pager->GetNowPage(), 4);
    pager->JumpToPage(5);
    // Three jumps were accepted, to pages 3, 2 and 4. Page 5 is outside the count and raises
    // nothing.
    EXPECT_EQ(events, 3);

    // A first cell past the int range: the jump is still asked for, at the list's end.
    pager->SetPageCellNumBer(INT_MAX);
    pager->JumpToPageImmidate(3);
    EXPECT_EQ(pager->GetNowPage(), 3);
    EXPECT_EQ(events, 4);
}

class CircleTest : public ::testing::Test {
protected:
    UIScene ui;
    Ref<CircleLayoutGroup> group;
    std::vector<Ref<RectTransform>> children;

    // Children are appended to the list, so a test that builds more than one circle has to clear
    // it first.
    void Build(int n) {
        GameObject* go = GameObject::Create("Circle");
        go->AddComponent<RectTransform>()->SetParent(ui.root, false);
        for (int i = 0; i < n; ++i)
            children.push_back(ui.Add<UI::Image>("Child", {20, 20}, {0, 0}, go->transform())->rectTransform());
        group = go->AddComponent<CircleLayoutGroup>();
        group->radius = 100;
    }
    // Converts radians to degrees. The result lies between -180 and 180, so a child below the x
    // axis has a negative angle.
    float AngleOf(int i) const {
        Vector3 p = children[i]->localPosition();
        return std::atan2(p.y, p.x) * 57.29578f;
    }
};

TEST_F(CircleTest, FourChildrenSpreadOverTheWholeCircle) {
    Build(4);
    group->CalculateLayoutInputHorizontal();
    // The step is 360 / 4 = 90 degrees, starting on the x axis at a radius of 100.
    const Vector2 expected[] = {{100, 0}, {0, 100}, {-100, 0}, {0, -100}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(children[i]->localPosition().x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(children[i]->localPosition().y, expected[i].y, 1e-3) << i;
        EXPECT_EQ(children[i]->anchorMin(), Vector2(0.5f, 0.5f));
    }
    EXPECT_FLOAT_EQ(group->minWidth(), 100);
    // The centres reach from -100 to 100 and each 20-wide child adds 10 on its side: 200 + 20 =
    // 220.
    EXPECT_NEAR(group->preferredWidth(), 220, 1e-3) << "the children's extent";
}

TEST_F(CircleTest, SectorsStepFromTheInitialAngle) {
    // Without centring, the children span the whole sector: 90 / (3 - 1) = 45 degrees apart, from
    // 10 to 100. With centring, the sector is cut into one part more than there are children: 120
    // / (3 + 1) = 30, so the first stands at 10 + 30 = 40. sectorClockwise makes the angles grow,
    // and without it they fall. A single child has no gap to divide by and stays at the initial
    // angle.
    struct Case {
        int n;
        float sector;
        bool align;
        bool clockwise;
        std::vector<float> angles;
    } cases[] = {
        {3, 90, false, true, {10, 55, 100}},
        {3, 90, false, false, {10, -35, -80}},
        {3, 120, true, true, {40, 70, 100}},
        {1, 90, false, true, {10}},
    };
    for (const Case& c : cases) {
        children.clear();
        Build(c.n);
        group->mode = LayoutMode::Sector;
        group->sectorAngle = c.sector;
        group->sectorAlignCenter = c.align;
        group->sectorClockwise = c.clockwise;
        group->SetInitAngle(10);
        group->CalculateLayoutInputHorizontal();
        for (int i = 0; i < c.n; ++i) EXPECT_NEAR(AngleOf(i), c.angles[i], 1e-2) << c.n << " " << c.sector << " child " << i;
        // Removes this circle and its children before the next case builds its own.
        Object::DestroyImmediate(group->gameObject());
    }
}

} // namespace
