/*
 * Fills a radar chart's value shape as a fan of triangles around the rect's centre. SetVolume
 * stores a value and marks the mesh dirty; OnPopulateMesh then reads each axis back through
 * GetVolume, turns it into a point on its spoke and has CreatePos map that point to the rect.
 * maxVolume caps a value but does not rescale it.
 */
#include "framework/ui/views/RadarChartPolygon.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/GameObject.h"

#include "platform/ui/RectTransform.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::RadarChartPolygon, ZEMBLE_FIELD(verticesCount), ZEMBLE_FIELD(maxVolume), ZEMBLE_FIELD(volumes))

namespace Takrel {

void RadarChartPolygon::SetVolume(int index, float value) {
    if (index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    if (i >= volumes.size()) volumes.resize(i + 1, 0.0f);
    volumes[i] = value;
    SetVerticesDirty();
}

float RadarChartPolygon::GetVolume(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= volumes.size()) return 0.0f;
    return std::min(volumes[static_cast<std::size_t>(index)], maxVolume);
}

Zemble::Vector3 RadarChartPolygon::CreatePos(float x, float y) const {
    const Zemble::RectTransform* rt = rectTransform();
    const Zemble::Rect r = rt->rect();
    const Zemble::Vector2 pivot = rt->pivot();
    return {r.width * (x - pivot.x), r.height * (y - pivot.y), 0.0f};
}

void RadarChartPolygon::OnPopulateMesh(Zemble::VertexHelper& vh) {
    vh.Clear();
    // Fewer than three axes make no polygon.
    if (volumes.empty() || maxVolume == 0.0f || verticesCount < 3) return;
    // The centre and one vertex per axis: past the mesh's limit it would not be drawn anyway.
    if (verticesCount >= Zemble::VertexHelper::kMaxVertices) {
        Zemble::Debug::LogErrorFormat("[RadarChartPolygon] '{0}': verticesCount {1} makes more than {2} vertices; nothing is drawn",
                                      gameObject()->name(), verticesCount, Zemble::VertexHelper::kMaxVertices);
        return;
    }
    const Zemble::Color32 c(color());
    const int n = verticesCount;
    vh.AddVert(CreatePos(0.5f, 0.5f), c, Zemble::Vector2(0.0f, 0.0f));
    for (int i = 0; i < n; ++i) {
        const float r = GetVolume(i) * Radius;
        // Axis 0 points straight up and the later ones follow clockwise: with five axes, i = 1
        // gives 90 - 72 = 18 degrees.
        const float a = (90.0f - 360.0f / static_cast<float>(n) * static_cast<float>(i)) * 3.14159265358979f / 180.0f;
        vh.AddVert(CreatePos(0.5f + r * std::cos(a), 0.5f + r * std::sin(a)), c, Zemble::Vector2(0.0f, 0.0f));
        // Vertex 0 is the centre, so axis i is vertex i + 1. The last triangle wraps round to
        // vertex 1: with five axes it is (0, 5, 1).
        vh.AddTriangle(0, i + 1, i + 1 < n ? i + 2 : 1);
    }
}

} // namespace Takrel
