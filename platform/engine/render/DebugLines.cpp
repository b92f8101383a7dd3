/*
 * Collects coloured line segments in one process-wide list, which grows through the draw calls, is
 * read through lines() and keeps its content until Clear.
 */
#include "platform/engine/render/DebugLines.h"

namespace Zemble {

std::vector<DebugLine>& DebugLines::Store() {
    static std::vector<DebugLine>* store = new std::vector<DebugLine>();  // lives for the process
    return *store;
}

void DebugLines::DrawLine(const Vector3& from, const Vector3& to, const Color& color) { Store().push_back({from, to, color}); }

// Bits 0, 1 and 2 of a corner's number choose the positive side in x, y and z. Drawing only from
// the corner that lacks the bit gives the 12 edges once each.
void DebugLines::DrawWireCube(const Vector3& center, const Vector3& size, const Color& color) {
    const Vector3 h = size * 0.5f;
    Vector3 c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    // Corners that differ in one bit share an edge.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) DrawLine(c[i], c[i | bit], color);
}

const std::vector<DebugLine>& DebugLines::lines() { return Store(); }

void DebugLines::Clear() { Store().clear(); }

} // namespace Zemble
