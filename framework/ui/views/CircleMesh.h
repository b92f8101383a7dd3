#pragma once
// The pie mesh both circle images draw: segmentCount + 1 quads (previous rim point, current rim
// point, centre, centre) around the pivot, the first rim point at -width x pivot x on the x axis.
#include <cstdint>
#include <functional>

#include "platform/engine/math/Color32.h"
#include "platform/engine/math/Vector2.h"
#include "platform/ui/VertexHelper.h"

namespace Takrel {

class CircleMesh {
public:
    // The most segments drawn; a larger count draws this many (a script's count of millions
    // would make millions of vertices for a shape no eye tells from this).
    static constexpr std::int32_t MaxSegmentCount = 3600;

    // uv maps a position relative to the pivot to its texture coordinate. A segment count below
    // 1 draws nothing (its angle step would divide by zero); above MaxSegmentCount, that many.
    static void Fill(Zemble::VertexHelper& vh, float width, float pivotX, std::int32_t segmentCount, std::int32_t fillPercent,
                     const Zemble::Color32& color, const std::function<Zemble::Vector2(float x, float y)>& uv);
};

} // namespace Takrel
