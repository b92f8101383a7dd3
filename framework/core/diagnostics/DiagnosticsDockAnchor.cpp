/*
 * Turns an anchor into its display label; None and a number outside the enum, possible after a
 * cast from saved settings, both give "None".
 */
#include "framework/core/diagnostics/DiagnosticsDockAnchor.h"

namespace Takrel {

const char* DiagnosticsDockAnchorLabel(DiagnosticsDockAnchor anchor) {
    switch (anchor) {
    case DiagnosticsDockAnchor::TopLeft: return "Top Left";
    case DiagnosticsDockAnchor::TopRight: return "Top Right";
    case DiagnosticsDockAnchor::BottomLeft: return "Bottom Left";
    case DiagnosticsDockAnchor::BottomRight: return "Bottom Right";
    case DiagnosticsDockAnchor::None: break;
    }
    return "None";
}

} // namespace Takrel
