/*
 * Keeps a grid of cells with corner heights and builds the meshes that display it, cut into
 * segments. The cells are the source: resizing and ground fitting change them and then rebuild the
 * display through UpdateMesh, while single colours and heights are patched into the existing
 * meshes. Cells are stored row by row, so cell (row, column) sits at column + row * column count.
 * Each cell owns four vertices in the order LT, RT, RB, LB, and the building, locating and
 * patching code all depend on that order.
 */
#include "actors/movement/AbstractSceneGrid.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"

namespace {
// A grid size read from content: a negative count of rows or columns is refused, and so is one
// past the largest grid, whose rows times columns cells would be made at once.
Zemble::ComponentField CellCount(Zemble::ComponentField field, int largest) {
    // The lambda holds a copy of the field's former reader and calls it only after both checks, so
    // a refused size never reaches the component. A count of 0 passes, and Initialize replaces it
    // later.
    field.read = [read = field.read, largest](Zemble::Component& c, const nlohmann::json& j, const Zemble::SerializeContext& context) {
        const int count = Zemble::detail::ReadNumber<int>(j);
        if (count < 0) throw Zemble::FieldReadError("", "a grid size cannot be negative");
        if (count > largest) throw Zemble::FieldReadError("", "a grid size cannot be above " + std::to_string(largest));
        read(c, j, context);
    };
    return field;
}
} // namespace

ZEMBLE_REGISTER_COMPONENT(Takrel::AbstractSceneGrid, CellCount(ZEMBLE_FIELD_NAMED("row", row_), Takrel::AbstractSceneGrid::MaxRow()),
                          CellCount(ZEMBLE_FIELD_NAMED("column", column_), Takrel::AbstractSceneGrid::MaxColumn()), ZEMBLE_FIELD_NAMED("cellSize", cellSize_),
                          ZEMBLE_FIELD(baseHeight), ZEMBLE_FIELD(groundMask), ZEMBLE_FIELD(editing))

namespace Takrel {

using Zemble::Vector3;

namespace {
constexpr const char* kRootName = "SceneGridRoot";
const Zemble::Color32 kMidGrey(128, 128, 128, 255);

// Each call makes a new material, so segments do not share one. The shader is created only when it
// is not found by name.
Zemble::Material* EditorMaterial(const char* shaderName) {
    Zemble::Shader* shader = Zemble::Shader::Find(shaderName);
    if (!shader) shader = Zemble::Shader::Create(shaderName);
    return Zemble::Material::Create(shader);
}

} // namespace

// Null until Initialize has found or made the root.
Zemble::GameObject* AbstractSceneGrid::GetGridRoot() const {
    Zemble::Transform* root = gridRoot_.get();
    return root ? root->gameObject() : nullptr;
}

// Makes the cells match the stored size, then finds or makes the root, and only then builds the
// display, because the segment objects are parented to that root. Calling it again keeps matching
// cells, the root and a display already built.
void AbstractSceneGrid::Initialize() {
    if (Cells().size() != static_cast<size_t>(row_) * static_cast<size_t>(std::max(column_, 0)) || Cells().empty()) {
        // A size of 0 would leave the grid without cells, so it becomes 32 first. A grid with both
        // counts at 0 ends up with 32 * 32 = 1024 cells.
        if (row_ == 0) row_ = 32;
        if (column_ == 0) column_ = 32;
        ResizeData(row_, column_);
    }
    if (!gridRoot_) {
        Zemble::Transform* found = nullptr;
        // An existing child with this name is taken over, so a second root is not added beside it.
        for (Zemble::Transform* child : transform()->children())
            if (child->gameObject()->name() == kRootName) {
                found = child;
                break;
            }
        if (!found) {
            auto* go = Zemble::GameObject::Create(kRootName);
            go->transform()->SetParent(transform(), false);
            found = go->transform();
        }
        found->gameObject()->SetHideFlags(Zemble::HideFlags::HideAndDontSave);
        gridRoot_ = found;
    }
    // The mesh vertices are in the grid's own space, so the root must add no offset, rotation or
    // scale of its own.
    gridRoot_->SetLocalPosition(Vector3::zero);
    gridRoot_->SetLocalRotation(Zemble::Quaternion::identity);
    gridRoot_->SetLocalScale(Vector3::one);
    if (DisplayMissing()) UpdateMesh();
    SetGridVisible(editing);
}

void AbstractSceneGrid::SetGridVisible(bool visible) {
    if (Zemble::GameObject* root = GetGridRoot()) root->SetActive(visible);
}

void AbstractSceneGrid::Resize(int row, int column) {
    if (!Cells().empty()) ResizeData(row, column);
    else BuildData(row, column);
    UpdateMesh();
}

void AbstractSceneGrid::Resize(int offsetX, int offsetY, int offsetR, int offsetC) {
    ResizeData(offsetX, offsetY, offsetR, offsetC);
    UpdateMesh();
}

// Records the clamped size in any case, but makes cells only when there are none yet and both
// counts are above 0. Existing cells are left alone, and changing their layout is the work of
// ResizeData.
void AbstractSceneGrid::BuildData(int row, int column) {
    row = std::clamp(row, 0, MaxRow());
    column = std::clamp(column, 0, MaxColumn());
    row_ = row;
    column_ = column;
    if (!Cells().empty() || row <= 0 || column <= 0) return;
    CellList cells(static_cast<size_t>(row) * static_cast<size_t>(column));
    for (auto& cell : cells) cell = CreateCell();
    Cells() = std::move(cells);
}

// Grows or cuts the grid at its far edges: cells keep their row and column, those beyond the new
// size are dropped, and new places get fresh cells.
void AbstractSceneGrid::ResizeData(int row, int column) {
    // The cells are made at once: a size stays within the largest grid.
    row = std::clamp(row, 0, MaxRow());
    column = std::clamp(column, 0, MaxColumn());
    CellList& old = Cells();
    CellList cells(static_cast<size_t>(row) * static_cast<size_t>(column));
    for (int r = 0; r < row; ++r) {
        for (int c = 0; c < column; ++c) {
            auto& slot = cells[static_cast<size_t>(c) + static_cast<size_t>(r) * column];
            if (!old.empty() && r < row_ && c < column_) {
                // The old list is indexed with the old column count. Going from 3 to 5 columns,
                // cell (1, 2) moves from index 2 + 1 * 3 = 5 to 2 + 1 * 5 = 7. This is why row_
                // and column_ change only after the loops.
                const size_t at = static_cast<size_t>(c) + static_cast<size_t>(r) * column_;
                if (at < old.size()) slot = old[at];
            } else {
                slot = CreateCell();
            }
        }
    }
    Cells() = std::move(cells);
    row_ = row;
    column_ = column;
}

// offsetX and offsetY add rows and columns before the first ones, offsetR and offsetC after the
// last ones, and negative values remove them. With 4 rows, offsetX 1 and offsetR 2 give 7 rows,
// and the old row 0 becomes row 1 while the grid moves back by one cell size along x.
void AbstractSceneGrid::ResizeData(int offsetX, int offsetY, int offsetR, int offsetC) {
    if (offsetX != 0 || offsetY != 0) {
        // Move the grid so existing cells keep their world place; its other children stay put.
        std::vector<Zemble::Transform*> children;
        // The children are gathered in a separate list because the loops below change the parent
        // of each. The grid root is left out, since the display has to move with the grid.
        for (Zemble::Transform* child : transform()->children())
            if (child != gridRoot_.get()) children.push_back(child);
        for (Zemble::Transform* child : children) child->SetParent(nullptr, true);
        transform()->SetPosition(transform()->position() +
                                 Vector3(-cellSize_.x * static_cast<float>(offsetX), 0.0f, -cellSize_.y * static_cast<float>(offsetY)));
        for (Zemble::Transform* child : children) child->SetParent(transform(), true);
    }
    // Offsets of any size: the sums are taken wide and the new size stays within the largest grid.
    const std::int64_t oldRow = row_, oldColumn = column_;
    const int rows = static_cast<int>(std::clamp<std::int64_t>(oldRow + offsetX + offsetR, 0, MaxRow()));
    const int columns = static_cast<int>(std::clamp<std::int64_t>(oldColumn + offsetY + offsetC, 0, MaxColumn()));
    CellList& old = Cells();
    CellList cells(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            auto& slot = cells[static_cast<size_t>(j) + static_cast<size_t>(i) * columns];
            // A new place is kept when taking the offsets away lands inside the old grid.
            const bool kept = i >= offsetX && i < oldRow + offsetX && j >= offsetY && j < oldColumn + offsetY;
            if (!old.empty() && kept) {
                // With 3 old columns, offsetX 1 and offsetY 0, the new cell (2, 1) takes index 1 +
                // 1 * 3 = 4, which was cell (1, 1).
                const std::int64_t at = (std::int64_t{j} - offsetY) + (std::int64_t{i} - offsetX) * oldColumn;
                if (at >= 0 && static_cast<size_t>(at) < old.size()) slot = old[static_cast<size_t>(at)];
            } else {
                slot = CreateCell();
            }
        }
    }
    Cells() = std::move(cells);
    row_ = rows;
    column_ = columns;
}

// Casts a ray straight down and returns the world height of the highest hit, or baseHeight when
// nothing counts as a hit. The ray starts at height 10000 and is 100000 long, so it covers heights
// from 10000 down to -90000.
float AbstractSceneGrid::PickHeight(float x, float z) const {
    const Zemble::Ray ray(Vector3(x, 10000.0f, z), Vector3::down);
    bool any = false;
    float highest = 0.0f;
    for (const auto& hit : Zemble::Physics::RaycastAll(ray, 100000.0f, groundMask)) {
        if (hit.transform && hit.transform->parent() == transform()) continue;
        // The flag lets the first hit replace the starting 0. Without it, ground at -5 would be
        // reported as 0.
        if (!any || hit.point.y > highest) highest = hit.point.y;
        any = true;
    }
    return any ? highest : baseHeight;
}

// Sets the four corner heights of each cell from the ground below them, then rebuilds the meshes.
// Neighbouring cells store their common corner separately but sample it at the same point.
void AbstractSceneGrid::FitToGround() {
    CellList& cells = Cells();
    if (!cells.empty()) {
        const Vector3 p = transform()->position();
        for (int r = 0; r < row_; ++r) {
            for (int c = 0; c < column_; ++c) {
                const size_t at = static_cast<size_t>(c) + static_cast<size_t>(r) * column_;
                if (at >= cells.size() || !cells[at]) continue;
                AbstractSceneCell& cell = *cells[at];
                auto height = [&](int cr, int cc) {
                    // PickHeight works in world space while cells hold heights relative to the
                    // grid, so the grid's own height is taken off: ground at 5 under a grid at 2
                    // gives 3. With the grid at x 10 and a cell size of 2, row 3 has its LT corner
                    // at x 16 and its RT corner at x 18.
                    return PickHeight(p.x + cellSize_.x * static_cast<float>(cr), p.z + cellSize_.y * static_cast<float>(cc)) - p.y;
                };
                cell.heightLT = height(r, c);
                cell.heightRT = height(r + 1, c);
                cell.heightLB = height(r, c + 1);
                cell.heightRB = height(r + 1, c + 1);
            }
        }
    }
    UpdateMesh();
}

// Returns null outside the grid and also where the list has no cell, so callers must test the
// result.
AbstractSceneCell* AbstractSceneGrid::GetCell(int row, int column) {
    if (row < 0 || column < 0 || row >= row_ || column >= column_) return nullptr;
    const size_t at = static_cast<size_t>(column) + static_cast<size_t>(row) * column_;
    CellList& cells = Cells();
    return at < cells.size() ? cells[at].get() : nullptr;
}

// Builds a corner in the grid's space. The row and column choose the cell that supplies the
// height, while cornerRow and cornerColumn give the place. Without such a cell the height comes
// from cell (0, 0), or is 0 if that is absent too.
Vector3 AbstractSceneGrid::Corner(int row, int column, int cornerRow, int cornerColumn, int which) {
    AbstractSceneCell* cell = GetCell(row, column);
    if (!cell) cell = GetCell(0, 0);
    float h = 0.0f;
    if (cell) {
        // The index runs round the cell, so RB comes before LB here, unlike in the order of the
        // cell's fields.
        const float heights[4] = {cell->heightLT, cell->heightRT, cell->heightRB, cell->heightLB};
        h = heights[which];
    }
    return Vector3(cellSize_.x * static_cast<float>(cornerRow), h, cellSize_.y * static_cast<float>(cornerColumn));
}

Vector3 AbstractSceneGrid::GetCellPositionLT(int row, int column) { return Corner(row, column, row, column, 0); }
Vector3 AbstractSceneGrid::GetCellPositionRT(int row, int column) { return Corner(row, column, row + 1, column, 1); }
Vector3 AbstractSceneGrid::GetCellPositionRB(int row, int column) { return Corner(row, column, row + 1, column + 1, 2); }
Vector3 AbstractSceneGrid::GetCellPositionLB(int row, int column) { return Corner(row, column, row, column + 1, 3); }

bool AbstractSceneGrid::DisplayMissing() const { return !displayBuilt_; }

Zemble::Mesh* AbstractSceneGrid::CellMesh(int segment) const {
    return segment >= 0 && segment < SegmentCount() ? cellMeshes_[static_cast<size_t>(segment)].get() : nullptr;
}

Zemble::Mesh* AbstractSceneGrid::OutlineMesh(int segment) const {
    return segment >= 0 && segment < static_cast<int>(outlineMeshes_.size()) ? outlineMeshes_[static_cast<size_t>(segment)].get()
                                                                                 : nullptr;
}

// Finds the segment of a cell and the first of its four vertices there. With segments of 10 by 10
// and a grid of 25 by 25, there are 3 segments along the columns. Cell (12, 23) is then in segment
// 1 * 3 + 2 = 5, which is only 5 columns wide, and its vertices start at 4 * (2 * 5 + 3) = 52.
bool AbstractSceneGrid::Locate(int row, int column, int& segment, int& vertex) const {
    if (row < 0 || column < 0 || row >= row_ || column >= column_) return false;
    const int segX = row / SegmentX, segY = column / SegmentY;
    segment = segX * SegmentsAlongY() + segY;
    const int columnsInSegment = std::min((segY + 1) * SegmentY, column_) - segY * SegmentY;
    vertex = 4 * ((row - segX * SegmentX) * columnsInSegment + (column - segY * SegmentY));
    // Fails as well when the display lists do not reach this segment, so callers build the display
    // first.
    return segment < static_cast<int>(cellVertices_.size());
}

// Throws the whole display away and builds it again from the cells. Colours set before are lost,
// because each new segment starts in grey.
void AbstractSceneGrid::UpdateMesh() {
    if (Zemble::Transform* root = gridRoot_.get()) {
        // The loop runs over a copy, since destroying a child changes the root's own list.
        const std::vector<Zemble::Transform*> children = root->children();
        for (Zemble::Transform* child : children) Zemble::Object::DestroyImmediate(child->gameObject());
    }
    // Rounded up so that a partly filled last segment counts: 25 rows in segments of 10 need 3.
    const int segmentsX = (row_ + SegmentX - 1) / SegmentX;
    const int segmentsY = SegmentsAlongY();
    const size_t count = static_cast<size_t>(std::max(segmentsX, 0)) * static_cast<size_t>(std::max(segmentsY, 0));
    // The lists get their full size before the segments are built, because BuildSegment writes to
    // them by index.
    cellMeshes_.assign(count, nullptr);
    cellVertices_.assign(count, {});
    cellColors_.assign(count, {});
    outlineMeshes_.assign(count, nullptr);
    outlineVertices_.assign(count, {});
    displayBuilt_ = true;
    for (int segX = 0; segX < segmentsX; ++segX)
        for (int segY = 0; segY < segmentsY; ++segY) BuildSegment(segX, segY);
}

// Makes two objects for one segment: filled cells with a collider, and an outline drawn as lines.
// Both use the same vertex positions, and copies stay in the grid's lists so that later changes
// can be patched in.
void AbstractSceneGrid::BuildSegment(int segX, int segY) {
    const size_t index = static_cast<size_t>(segX) * SegmentsAlongY() + segY;
    const int rowEnd = std::min((segX + 1) * SegmentX, row_);
    const int columnEnd = std::min((segY + 1) * SegmentY, column_);
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<int> lines;
    for (int r = segX * SegmentX; r < rowEnd; ++r) {
        for (int c = segY * SegmentY; c < columnEnd; ++c) {
            // The number of cells already added to this segment. The loops go row by row, which is
            // the order Locate computes.
            const int k = static_cast<int>(vertices.size()) / 4;
            vertices.push_back(GetCellPositionLT(r, c));
            vertices.push_back(GetCellPositionRT(r, c));
            vertices.push_back(GetCellPositionRB(r, c));
            vertices.push_back(GetCellPositionLB(r, c));
            const int b = 4 * k;
            // The second cell has b = 4 and gets the triangles 6, 5, 4 and 4, 7, 6, which share
            // the diagonal from LT to RB. Its outline is the pairs 4-5, 5-6, 6-7 and 7-4.
            for (int v : {b + 2, b + 1, b, b, b + 3, b + 2}) triangles.push_back(v);
            for (int v : {b, b + 1, b + 1, b + 2, b + 2, b + 3, b + 3, b}) lines.push_back(v);
        }
    }
    const std::string suffix = std::to_string(segX) + "-" + std::to_string(segY);
    Zemble::Transform* root = gridRoot_.get();

    auto* cellObject = Zemble::GameObject::Create("GridCell: " + suffix);
    cellObject->SetTag("EditorOnly");
    if (root) cellObject->transform()->SetParent(root, false);
    cellObject->transform()->SetLocalPosition(Vector3::zero);
    auto* cellRenderer = cellObject->AddComponent<Zemble::MeshRenderer>();
    auto* cellCollider = cellObject->AddComponent<Zemble::MeshCollider>();
    auto* cellFilter = cellObject->AddComponent<Zemble::MeshFilter>();
    auto* cellMesh = Zemble::Object::Create<Zemble::Mesh>();
    cellMesh->SetName("GridCell: " + suffix);
    std::vector<Zemble::Color32> colors(vertices.size(), kMidGrey);
    cellMesh->SetVertices(vertices);
    cellMesh->SetTriangles(triangles);
    cellMesh->SetColors(std::span<const Zemble::Color32>(colors));
    cellMesh->RecalculateBounds();
    cellCollider->SetSharedMesh(cellMesh);
    cellFilter->sharedMesh = cellMesh;
    cellRenderer->SetSharedMaterial(EditorMaterial("Takrel/Editor/GridCell"));
    cellMeshes_[index] = cellMesh;
    // Copied here because the outline below still needs the vertices; the last use moves them.
    cellVertices_[index] = vertices;
    cellColors_[index] = std::move(colors);

    auto* outlineObject = Zemble::GameObject::Create("GridOutline: " + suffix);
    outlineObject->SetTag("EditorOnly");
    if (root) outlineObject->transform()->SetParent(root, false);
    outlineObject->transform()->SetLocalPosition(Vector3::zero);
    auto* outlineRenderer = outlineObject->AddComponent<Zemble::MeshRenderer>();
    auto* outlineFilter = outlineObject->AddComponent<Zemble::MeshFilter>();
    auto* outlineMesh = Zemble::Object::Create<Zemble::Mesh>();
    outlineMesh->SetName("GridOutline: " + suffix);
    outlineMesh->SetVertices(vertices);
    outlineMesh->SetIndices(lines, Zemble::MeshTopology::Lines, 0);
    outlineMesh->RecalculateBounds();
    outlineFilter->sharedMesh = outlineMesh;
    outlineRenderer->SetSharedMaterial(EditorMaterial("Takrel/Editor/GridOutline"));
    outlineMeshes_[index] = outlineMesh;
    outlineVertices_[index] = std::move(vertices);
}

// Recolours the whole grid, asking fill once for each cell, or using grey when no function is
// given. The function can receive null for a place that holds no cell.
void AbstractSceneGrid::FillGridColor(const std::function<Zemble::Color(AbstractSceneCell*)>& fill) {
    if (cellMeshes_.empty() || cellColors_.empty() || DisplayMissing()) UpdateMesh();
    const int segmentsX = (row_ + SegmentX - 1) / SegmentX;
    const int segmentsY = SegmentsAlongY();
    for (int segX = 0; segX < segmentsX; ++segX) {
        for (int segY = 0; segY < segmentsY; ++segY) {
            const size_t index = static_cast<size_t>(segX) * segmentsY + segY;
            auto& colors = cellColors_[index];
            // Counts on through the segment's colours, so the loops must visit cells in the same
            // order as BuildSegment.
            size_t v = 0;
            for (int r = segX * SegmentX; r < std::min((segX + 1) * SegmentX, row_); ++r)
                for (int c = segY * SegmentY; c < std::min((segY + 1) * SegmentY, column_); ++c) {
                    const Zemble::Color32 color(fill ? fill(GetCell(r, c)) : Zemble::Color(0.5f, 0.5f, 0.5f, 1.0f));
                    for (int i = 0; i < 4 && v < colors.size(); ++i) colors[v++] = color;
                }
            // The colours are uploaded once per segment, after all its cells are done.
            if (Zemble::Mesh* mesh = cellMeshes_[index].get()) mesh->SetColors(std::span<const Zemble::Color32>(colors));
        }
    }
}

// Colours the four vertices of one cell and does nothing for a cell outside the grid. Each call
// uploads the colours of the whole segment, so FillGridColor suits changes to many cells better.
void AbstractSceneGrid::SetCellColor(int row, int column, Zemble::Color32 color) {
    if (DisplayMissing()) UpdateMesh();
    int segment = 0, vertex = 0;
    if (!Locate(row, column, segment, vertex)) return;
    auto& colors = cellColors_[static_cast<size_t>(segment)];
    for (int i = 0; i < 4 && static_cast<size_t>(vertex + i) < colors.size(); ++i) colors[static_cast<size_t>(vertex + i)] = color;
    if (Zemble::Mesh* mesh = cellMeshes_[static_cast<size_t>(segment)].get())
        mesh->SetColors(std::span<const Zemble::Color32>(colors));
}

// Copies one cell's heights into the filled mesh and the outline, without rebuilding either.
// Neighbours have vertices of their own at the common corners, so each changed neighbour needs its
// own call.
void AbstractSceneGrid::UpdateCellHeight(int row, int column) {
    if (DisplayMissing()) UpdateMesh();
    int segment = 0, vertex = 0;
    AbstractSceneCell* cell = GetCell(row, column);
    if (!cell || !Locate(row, column, segment, vertex)) return;
    // Must list the corners in the order in which BuildSegment adds them, or heights would land on
    // the wrong corners.
    const float heights[4] = {cell->heightLT, cell->heightRT, cell->heightRB, cell->heightLB};
    const size_t s = static_cast<size_t>(segment);
    for (auto* list : {&cellVertices_[s], &outlineVertices_[s]})
        for (int i = 0; i < 4; ++i)
            if (static_cast<size_t>(vertex + i) < list->size()) (*list)[static_cast<size_t>(vertex + i)].y = heights[i];
    if (Zemble::Mesh* mesh = cellMeshes_[s].get()) mesh->SetVertices(cellVertices_[s]);
    if (Zemble::Mesh* mesh = outlineMeshes_[s].get()) mesh->SetVertices(outlineVertices_[s]);
}

} // namespace Takrel
