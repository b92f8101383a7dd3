#pragma once
// The base of a component that lays a grid of equal cells on a scene's ground: sizing and
// resizing (keeping cells in place in the world), fitting corner heights to the ground by ray
// casts, corner positions, and an editor-only display of filled, colourable cells and their
// outlines, cut into segments of 64 x 64 cells. A concrete grid stores the cells and makes new
// ones. Rows run along local x, columns along local z.
#include <functional>
#include <memory>
#include <vector>

#include "actors/movement/AbstractSceneCell.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {
class GameObject;
class Transform;
} // namespace Zemble

namespace Takrel {

class AbstractSceneGrid : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(AbstractSceneGrid, Zemble::ScriptBehaviour)
public:
    using CellList = std::vector<std::shared_ptr<AbstractSceneCell>>;

    static inline int SegmentX = 64;
    static inline int SegmentY = 64;

    // Serialised settings.
    float baseHeight = 0.0f;
    int groundMask = 256;
    bool editing = true;

    int Row() const { return row_; }
    int Column() const { return column_; }
    const Zemble::Vector2& CellSize() const { return cellSize_; }
    void SetCellSize(const Zemble::Vector2& value) { cellSize_ = value; }
    static int MaxRow() { return 1280; }
    static int MaxColumn() { return 1280; }

    // Supplied by the concrete grid: row x column cells, row-major (index column + row x Column).
    virtual CellList& Cells() = 0;
    virtual std::shared_ptr<AbstractSceneCell> CreateCell() = 0;

    Zemble::GameObject* GetGridRoot() const;
    void Initialize();
    void SetGridVisible(bool visible);
    void Resize(int row, int column);
    void Resize(int offsetX, int offsetY, int offsetR, int offsetC);
    void FitToGround();
    AbstractSceneCell* GetCell(int row, int column);
    Zemble::Vector3 GetCellPositionLT(int row, int column);
    Zemble::Vector3 GetCellPositionRT(int row, int column);
    Zemble::Vector3 GetCellPositionLB(int row, int column);
    Zemble::Vector3 GetCellPositionRB(int row, int column);
    void FillGridColor(const std::function<Zemble::Color(AbstractSceneCell*)>& fill);
    void SetCellColor(int row, int column, Zemble::Color32 color);
    void UpdateCellHeight(int row, int column);
    void UpdateMesh();

    int SegmentCount() const { return static_cast<int>(cellMeshes_.size()); }
    Zemble::Mesh* CellMesh(int segment) const;
    Zemble::Mesh* OutlineMesh(int segment) const;

protected:
    // For a concrete grid restoring its saved size.
    void SetSize(int row, int column) {
        row_ = row;
        column_ = column;
    }

private:
    void BuildData(int row, int column);
    void ResizeData(int row, int column);
    void ResizeData(int offsetX, int offsetY, int offsetR, int offsetC);
    float PickHeight(float x, float z) const;
    bool DisplayMissing() const;
    int SegmentsAlongY() const { return (column_ + SegmentY - 1) / SegmentY; }
    // Segment index and first vertex of a cell; false outside the grid.
    bool Locate(int row, int column, int& segment, int& vertex) const;
    Zemble::Vector3 Corner(int row, int column, int cornerRow, int cornerColumn, int which);
    void BuildSegment(int segX, int segY);

    int row_ = 0;
    int column_ = 0;
    Zemble::Vector2 cellSize_{0.5f, 0.5f};
    Zemble::Ref<Zemble::Transform> gridRoot_;
    std::vector<Zemble::Ref<Zemble::Mesh>> cellMeshes_;
    std::vector<std::vector<Zemble::Vector3>> cellVertices_;
    std::vector<std::vector<Zemble::Color32>> cellColors_;
    std::vector<Zemble::Ref<Zemble::Mesh>> outlineMeshes_;
    std::vector<std::vector<Zemble::Vector3>> outlineVertices_;
    bool displayBuilt_ = false;
};

} // namespace Takrel
