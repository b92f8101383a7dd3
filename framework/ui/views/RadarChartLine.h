#pragma once
// The web of a radar chart: the outer frame, one spoke per axis and optional inner frames, in
// the rect's normalised space (centre (0.5, 0.5), a value of 1 reaches the edge).
#include <cstdint>

#include "platform/ui/Graphic.h"
#include "platform/ui/VertexHelper.h"

namespace Takrel {

class RadarChartLine : public Zemble::UI::Graphic {
    ZEMBLE_COMPONENT(RadarChartLine, Zemble::UI::Graphic)
public:
    static constexpr float Radius = 0.5f;

    std::int32_t verticesCount = 5;
    float maxVolume = 1.0f;
    float lineWidth = 0.02f;
    bool drawMajorGrid = true;
    float majorGridInterval = 0.2f;

    void DrawFrame(Zemble::VertexHelper& vh, float volume);
    void DrawAxis(Zemble::VertexHelper& vh, float volume);
    // A normalised point as a mesh position relative to the rect's pivot.
    Zemble::Vector3 CreatePos(float x, float y) const;

protected:
    void OnPopulateMesh(Zemble::VertexHelper& vh) override;

private:
    void AddVertex(Zemble::VertexHelper& vh, float x, float y) const;
};

} // namespace Takrel
