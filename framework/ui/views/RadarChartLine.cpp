#include "framework/ui/views/RadarChartLine.h"

#include <cmath>
#include <string>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/GameObject.h"

#include "platform/ui/RectTransform.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::RadarChartLine, ZEMBLE_FIELD(verticesCount), ZEMBLE_FIELD(maxVolume), ZEMBLE_FIELD(lineWidth),
                          ZEMBLE_FIELD(drawMajorGrid), ZEMBLE_FIELD(majorGridInterval))

namespace Takrel {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
} // namespace

Zemble::Vector3 RadarChartLine::CreatePos(float x, float y) const {
    const Zemble::RectTransform* rt = rectTransform();
    const Zemble::Rect r = rt->rect();
    const Zemble::Vector2 pivot = rt->pivot();
    return {r.width * (x - pivot.x), r.height * (y - pivot.y), 0.0f};
}

void RadarChartLine::AddVertex(Zemble::VertexHelper& vh, float x, float y) const {
    vh.AddVert(CreatePos(x, y), Zemble::Color32(color()), Zemble::Vector2(0.0f, 0.0f));
}

void RadarChartLine::OnPopulateMesh(Zemble::VertexHelper& vh) {
    vh.Clear();
    // Fewer than three axes make no polygon (and a cos of 180 degrees divides by zero).
    if (maxVolume == 0.0f || verticesCount < 3) return;
    // The inner frames are counted in float, as drawn, and kept out of int until they are known to
    // fit: a tiny interval under a huge volume is past every int.
    double frames = 0.0;
    if (drawMajorGrid && majorGridInterval > 0.0f && majorGridInterval < maxVolume) frames = std::trunc(maxVolume / majorGridInterval);
    // Two vertices per axis for each frame and four for each spoke: past the mesh's limit the web
    // would not be drawn anyway, so it is refused before any of it is built.
    const double vertices = 2.0 * verticesCount * (frames + 1.0) + 4.0 * verticesCount;
    if (!(vertices <= Zemble::VertexHelper::kMaxVertices)) {
        Zemble::Debug::LogErrorFormat(
            "[RadarChartLine] '{0}': verticesCount {1} with maxVolume {2} over majorGridInterval {3} makes more than {4} vertices; "
            "nothing is drawn",
            gameObject()->name(), verticesCount, maxVolume, majorGridInterval, Zemble::VertexHelper::kMaxVertices);
        return;
    }
    DrawFrame(vh, maxVolume);
    DrawAxis(vh, maxVolume);
    const int k = static_cast<int>(frames);
    for (int j = 1; j <= k; ++j) DrawFrame(vh, majorGridInterval * static_cast<float>(j));
}

void RadarChartLine::DrawFrame(Zemble::VertexHelper& vh, float volume) {
    const int base = vh.currentVertCount();
    const int n = verticesCount;
    if (n < 3) return;
    const float hw = lineWidth / std::cos(180.0f / static_cast<float>(n) * kDegToRad) * 0.5f;
    const float r = volume * Radius;
    const int m = 2 * n;  // bounded by the vertex count checked above
    for (int i = 0; i < n; ++i) {
        const float a = (90.0f - 360.0f / static_cast<float>(n) * static_cast<float>(i)) * kDegToRad;
        AddVertex(vh, 0.5f + (r - hw) * std::cos(a), 0.5f + (r - hw) * std::sin(a));
        AddVertex(vh, 0.5f + (r + hw) * std::cos(a), 0.5f + (r + hw) * std::sin(a));
    }
    for (int i = 0; i < n; ++i) {
        const int v0 = 2 * i;
        vh.AddTriangle(base + v0 % m, base + (v0 + 1) % m, base + (v0 + 2) % m);
        vh.AddTriangle(base + (v0 + 2) % m, base + (v0 + 1) % m, base + (v0 + 3) % m);
    }
}

void RadarChartLine::DrawAxis(Zemble::VertexHelper& vh, float volume) {
    int base = vh.currentVertCount();
    const int n = verticesCount;
    if (n < 3 || volume == 0.0f) return;
    const float f = lineWidth * 90.0f / (volume * 1.5707964f);
    const float r = volume * Radius;
    for (int i = 0; i < n; ++i) {
        const float step = 360.0f / static_cast<float>(n) * static_cast<float>(i);
        const float a1 = (90.0f - f - step) * kDegToRad;
        const float a2 = (90.0f + f - step) * kDegToRad;
        const float p1x = 0.5f + r * std::cos(a1), p1y = 0.5f + r * std::sin(a1);
        const float p2x = 0.5f + r * std::cos(a2), p2y = 0.5f + r * std::sin(a2);
        AddVertex(vh, 0.5f + (p1x - p2x) * 0.5f, 0.5f + (p1y - p2y) * 0.5f);
        AddVertex(vh, 0.5f + (p2x - p1x) * 0.5f, 0.5f + (p2y - p1y) * 0.5f);
        AddVertex(vh, p1x, p1y);
        AddVertex(vh, p2x, p2y);
        vh.AddTriangle(base, base + 3, base + 2);
        vh.AddTriangle(base, base + 1, base + 3);
        base += 4;
    }
}

} // namespace Takrel
