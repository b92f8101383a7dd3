#pragma once
// DebugLines: the recorder of debug overlay lines (what the scene view's overlay pass draws).
// Components draw lines and wire boxes into it while DebugOverlay runs their callbacks; a tool
// or test reads the lines back and clears them. Main thread only; never part of a game frame.
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {

struct DebugLine {
    Vector3 from;
    Vector3 to;
    Color color;
};

class DebugLines {
public:
    static void DrawLine(const Vector3& from, const Vector3& to, const Color& color);
    // The twelve edges of an axis-aligned box.
    static void DrawWireCube(const Vector3& center, const Vector3& size, const Color& color);
    static const std::vector<DebugLine>& lines();
    static void Clear();

private:
    static std::vector<DebugLine>& Store();
};

} // namespace Zemble
