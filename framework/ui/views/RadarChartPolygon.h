#pragma once
// The value polygon of a radar chart: one vertex per axis at volume x 0.5 from the centre of
// the rect's normalised space, filled as a fan.
#include <cstdint>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/VertexHelper.h"

namespace Takrel {

class RadarChartPolygon : public Zemble::UI::Graphic {
    ZEMBLE_COMPONENT(RadarChartPolygon, Zemble::UI::Graphic)
public:
    static constexpr float Radius = 0.5f;

    std::int32_t verticesCount = 5;
    float maxVolume = 1.0f;
    std::vector<float> volumes;

    // Grows the values to index + 1 when needed, then rebuilds the mesh.
    void SetVolume(int index, float value);
    // 0 beyond the values; else the value, no more than maxVolume.
    float GetVolume(int index) const;
    Zemble::Vector3 CreatePos(float x, float y) const;

protected:
    void OnPopulateMesh(Zemble::VertexHelper& vh) override;
};

} // namespace Takrel
