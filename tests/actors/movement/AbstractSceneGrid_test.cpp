/*
 * Drives AbstractSceneGrid through a minimal concrete grid whose cells carry serial numbers, so a
 * test can tell a cell that was kept from one that was made anew. The fixture places a grid in a
 * movement world. Each test then sizes it through Initialize, Resize or an object template, and
 * reads back cells, segment meshes, corner heights or world positions. Rows run along x and
 * columns along z, and the expected coordinates rest on a default cell edge of 0.5. Template tests
 * open a log capture before building, because a refused field shows up as a logged error while the
 * build still succeeds.
 */
#include "actors/movement/AbstractSceneGrid.h"

#include <gtest/gtest.h>

#include "MovementWorld.h"
#include "platform/engine/core/ObjectTemplate.h"
#include "platform/engine/render/MeshFilter.h"
#include "support/LogCapture.h"

namespace {

using actortests::MovementWorld;
using Takrel::AbstractSceneCell;
using Takrel::AbstractSceneGrid;
using Zemble::Vector3;

struct TestCell : AbstractSceneCell {
    int serial = 0;
};

// Supplies the two things the base class asks of a subclass: the cell storage and a factory for
// cells. Serials start at 1 and rise with creation order, so after a 10 by 10 resize a serial
// above 100 marks a later cell.
class TestGrid : public AbstractSceneGrid {
    ZEMBLE_COMPONENT(TestGrid, AbstractSceneGrid)
public:
    CellList cells;
    int made = 0;
    CellList& Cells() override { return cells; }
    std::shared_ptr<AbstractSceneCell> CreateCell() override {
        auto cell = std::make_shared<TestCell>();
        cell->serial = ++made;
        return cell;
    }
    // The static cast holds because CreateCell makes nothing but TestCell. The indices must be
    // inside the grid, since GetCell gives null outside it and the result is dereferenced here.
    int Serial(int r, int c) { return static_cast<TestCell*>(GetCell(r, c))->serial; }
};

class SceneGridTest : public ::testing::Test, public MovementWorld {
protected:
    TestGrid* Grid(const Vector3& at = Vector3::zero) {
        auto* go = Zemble::GameObject::Create("Grid");
        go->transform()->SetPosition(at);
        return go->AddComponent<TestGrid>();
    }
};

TEST_F(SceneGridTest, InitializeMakesA32By32GridWithItsDisplay) {
    auto* grid = Grid();
    grid->Initialize();
    EXPECT_EQ(grid->Row(), 32);
    EXPECT_EQ(grid->Column(), 32);
    EXPECT_EQ(grid->cells.size(), 1024u);
    ASSERT_NE(grid->GetGridRoot(), nullptr);
    EXPECT_EQ(grid->GetGridRoot()->name(), "SceneGridRoot");
    EXPECT_EQ(grid->SegmentCount(), 1);
    // One segment accounts for two children, its cell mesh and its outline mesh.
    EXPECT_EQ(grid->GetGridRoot()->transform()->childCount(), 2);
    EXPECT_EQ(grid->GetGridRoot()->transform()->GetChild(0)->gameObject()->name(), "GridCell: 0-0");
    // Rows run from 0 to 31, so 32 is the first index past the end.
    EXPECT_EQ(grid->GetCell(32, 0), nullptr);
}

TEST_F(SceneGridTest, SegmentsOfAHundredBySeventy) {
    auto* grid = Grid();
    grid->Resize(100, 70);
    // A segment spans up to 64 by 64 cells, so 100 rows need two segments and 70 columns need two,
    // which makes 2 x 2.
    EXPECT_EQ(grid->SegmentCount(), 4);
    ASSERT_NE(grid->CellMesh(3), nullptr);
    // 36 rows by 6 columns are 216 cells, at four vertices each.
    EXPECT_EQ(grid->CellMesh(3)->vertices().size(), 864u) << "rows 64-99 by columns 64-69";
    EXPECT_EQ(grid->CellMesh(3)->name(), "GridCell: 1-1");
    EXPECT_EQ(grid->CellMesh(0)->vertices().size(), 64u * 64u * 4u);
    // The first vertex of cell (64, 64) is its LT corner.
    EXPECT_EQ(grid->CellMesh(3)->vertices()[0], Vector3(32, 0, 32));
    EXPECT_EQ(grid->OutlineMesh(3)->GetTopology(0), Zemble::MeshTopology::Lines);
    // Cell (99, 69) is the last one of segment 3, so its colour lands at the back of that mesh's
    // array while the front keeps the default 128.
    grid->SetCellColor(99, 69, Zemble::Color32(255, 0, 0, 255));
    EXPECT_EQ(grid->CellMesh(3)->colors32().back().r, 255);
    EXPECT_EQ(grid->CellMesh(3)->colors32().front().r, 128);
}

TEST_F(SceneGridTest, GrowingAtTheStartKeepsCellsAndChildrenInTheWorld) {
    auto* grid = Grid(Vector3(5, 0, 5));
    grid->Resize(10, 10);
    auto* marker = Zemble::GameObject::Create("Marker");
    marker->transform()->SetParent(grid->transform(), false);
    marker->transform()->SetLocalPosition(Vector3(1, 0, 1));
    // Remembered before growing, so the cell can be recognised at its new index.
    const int first = grid->Serial(0, 0);
    grid->Resize(2, 0, 0, 0);
    EXPECT_EQ(grid->Row(), 12);
    EXPECT_EQ(grid->Column(), 10);
    EXPECT_EQ(grid->Serial(2, 0), first);
    EXPECT_GT(grid->Serial(0, 0), 100) << "new rows at the start";
    // Two rows added at the start move the origin back by 2 x 0.5 along x, from 5 to 4, which
    // keeps the old cells where they were in the world.
    EXPECT_EQ(grid->transform()->position(), Vector3(4, 0, 5));
    // The marker began at 5 + 1 = 6 and must stay there although its parent moved, so its local
    // offset has to change.
    EXPECT_EQ(marker->transform()->position(), Vector3(6, 0, 6));
    EXPECT_EQ(marker->transform()->parent(), grid->transform());
}

TEST_F(SceneGridTest, FitToGroundAndEmptySpace) {
    auto* grid = Grid(Vector3(0, 1, 0));
    grid->baseHeight = -3;
    grid->Resize(4, 4);
    grid->FitToGround();
    // With no ground under the corner the base height applies, stored relative to the grid: -3 - 1
    // = -4.
    EXPECT_FLOAT_EQ(grid->GetCell(1, 1)->heightRB, -4.0f) << "base height less the grid's";

    Ground(-1, 1.2f, -1, 10, 2.0f);  // under corner rows 0-2 only
    grid->FitToGround();
    // Ground at 2.0 under a grid at height 1 is stored as 1.0.
    EXPECT_NEAR(grid->GetCell(0, 0)->heightLT, 1.0f, 1e-3f);
    EXPECT_NEAR(grid->GetCell(1, 0)->heightRT, 1.0f, 1e-3f) << "corner row 2 lies at x 1.0, on the ground";
    EXPECT_NEAR(grid->GetCell(2, 0)->heightRT, -4.0f, 1e-3f) << "corner row 3 lies at x 1.5, past it";
    EXPECT_NEAR(grid->GetCellPositionLT(0, 0).y, 1.0f, 1e-3f);
    // Position and height are worked out apart: the corner of (9, 9) lies at (9 + 1) x 0.5 = 5 on
    // both axes even though the grid has four rows.
    EXPECT_EQ(grid->GetCellPositionRB(9, 9), Vector3(5, grid->GetCell(0, 0)->heightRB, 5)) << "outside: cell (0, 0)'s height";
}

// The grid's size and cell size are stored with its template and travel into copies; a
// negative size is refused and the rest of the template loads.
TEST_F(SceneGridTest, SizesComeFromATemplateAndSurviveInstantiate) {
    testsupport::LogCapture log;
    std::string error;
    Zemble::GameObject* stored = Zemble::ObjectTemplate::Build(
        {{"name", "Stored"}, {"components", {{{"type", "TestGrid"}, {"fields", {{"row", 12}, {"column", 7}, {"cellSize", {{"x", 2}, {"y", 0.25}}},
                                                                              {"baseHeight", 3}}}}}}},
        nullptr, error);
    ASSERT_NE(stored, nullptr) << error;
    auto* copy = Zemble::Object::Instantiate(stored)->GetComponent<TestGrid>();
    // The same checks run on the stored object and on its copy, so a field that loads but is not
    // copied fails here.
    for (TestGrid* grid : {stored->GetComponent<TestGrid>(), copy}) {
        EXPECT_EQ(grid->Row(), 12);
        EXPECT_EQ(grid->Column(), 7);
        EXPECT_EQ(grid->CellSize(), Zemble::Vector2(2, 0.25f));
        EXPECT_EQ(grid->baseHeight, 3.0f);
    }
    Zemble::GameObject* refused = Zemble::ObjectTemplate::Build(
        {{"name", "Refused"}, {"components", {{{"type", "TestGrid"}, {"fields", {{"row", -3}, {"column", 4}}}}}}}, nullptr, error);
    ASSERT_NE(refused, nullptr) << error;
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "field 'row' could not be read: a grid size cannot be negative"))
        << ::testing::PrintToString(log.Messages());
    // The refused row stays 0, while the column beside it is still read.
    EXPECT_EQ(refused->GetComponent<TestGrid>()->Row(), 0);
    EXPECT_EQ(refused->GetComponent<TestGrid>()->Column(), 4);
}

// Every cell of a grid is made at once: a stored size past the largest grid is refused, and
// offsets at the int range's ends give a size held to the largest grid, not a wrapped one.
TEST_F(SceneGridTest, SizesPastTheLargestGridAreRefusedAndOffsetsDoNotWrap) {
    testsupport::LogCapture log;
    std::string error;
    Zemble::GameObject* stored = Zemble::ObjectTemplate::Build(
        {{"name", "Huge"}, {"components", {{{"type", "TestGrid"}, {"fields", {{"row", 2147483647}, {"column", 1281}}}}}}}, nullptr, error);
    ASSERT_NE(stored, nullptr) << error;
    for (const char* line : {"field 'row' could not be read: a grid size cannot be above 1280",
                             "field 'column' could not be read: a grid size cannot be above 1280"})
        EXPECT_TRUE(log.Contains(Zemble::LogType::Error, line)) << line << "\n" << ::testing::PrintToString(log.Messages());
    auto* grid = stored->GetComponent<TestGrid>();
    // Both stored sizes were refused, so Initialize falls back to 32 by 32.
    grid->Initialize();
    EXPECT_EQ(grid->Row(), 32);
    EXPECT_EQ(grid->Column(), 32);

    const int top = 2147483647, bottom = -2147483647 - 1;
    struct Case {
        int offsetX, offsetY, offsetR, offsetC;
        int rows, columns;
    };
    // Each case starts from 4 by 4. In the second, 4 + 2147483647 - 2147483648 leaves 3 rows,
    // which comes out right only if the sum is wider than 32 bits. In the first, the columns fall
    // below zero and are held at 0.
    const Case cases[] = {
        {0, 0, top, -top, AbstractSceneGrid::MaxRow(), 0},
        {top, 0, bottom, 0, 3, 4},
        {0, top, 0, top, 4, AbstractSceneGrid::MaxColumn()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.offsetX << " " << c.offsetY << " " << c.offsetR << " " << c.offsetC);
        auto* resized = Grid();
        resized->Resize(4, 4);
        resized->Resize(c.offsetX, c.offsetY, c.offsetR, c.offsetC);
        EXPECT_EQ(resized->Row(), c.rows);
        EXPECT_EQ(resized->Column(), c.columns);
        EXPECT_EQ(resized->cells.size(), static_cast<size_t>(c.rows) * static_cast<size_t>(c.columns));
    }
}

} // namespace

// The templates above refer to the component by this name as a string.
ZEMBLE_REGISTER_COMPONENT(TestGrid)
