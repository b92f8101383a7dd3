#pragma once
// A layout group that places its children on a circle around its own centre: spread evenly
// over the whole circle, or along a sector. It reports a minimum size of the radius and a
// preferred size of the placed children's extent.
#include "platform/ui/LayoutGroup.h"

enum class LayoutMode { Hypodispersion = 0, Sector = 1 };

class CircleLayoutGroup : public Zemble::UI::LayoutGroup {
    ZEMBLE_COMPONENT(CircleLayoutGroup, Zemble::UI::LayoutGroup)
public:
    void SetInitAngle(float degrees) {
        initAngle = degrees;
        Arrange();
    }
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { Arrange(); }
    void SetLayoutHorizontal() override { Arrange(); }
    void SetLayoutVertical() override { Arrange(); }

    LayoutMode mode = LayoutMode::Hypodispersion;
    float radius = 0;
    float initAngle = 0;
    bool keepRadLen = false;
    float keepRadLenVal = 0;
    float sectorAngle = 0;
    bool sectorAlignCenter = false;
    bool sectorClockwise = true;

protected:
    void OnEnable() override;

private:
    void Arrange();
};
