#pragma once
// The base of a scene grid's cells: four corner heights, relative to the grid object's height.
// LT is corner (row, column), RT (row + 1, column), LB (row, column + 1), RB (row + 1, column + 1).
namespace Takrel {

class AbstractSceneCell {
public:
    virtual ~AbstractSceneCell() = default;

    float heightLT = 0.0f;
    float heightRT = 0.0f;
    float heightLB = 0.0f;
    float heightRB = 0.0f;

    float HeightLT() const { return heightLT; }
    void SetHeightLT(float value) { heightLT = value; }
    float HeightRT() const { return heightRT; }
    void SetHeightRT(float value) { heightRT = value; }
    float HeightLB() const { return heightLB; }
    void SetHeightLB(float value) { heightLB = value; }
    float HeightRB() const { return heightRB; }
    void SetHeightRB(float value) { heightRB = value; }
};

} // namespace Takrel
