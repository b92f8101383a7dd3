/*
 * Draws the anchor and font-size controls and stores their results through StoreDockSetting, so an
 * unchanged value does not mark the text for rebuilding.
 */
#include "framework/core/diagnostics/IDiagnosticsDocker.h"

#include "framework/core/diagnostics/DiagnosticsGUI.h"

namespace Takrel {

void IDiagnosticsDocker::DrawDockPlacement(DiagnosticsDockAnchor& anchor, int& fontSize, const std::string& anchorLabel) {
    StoreDockSetting(anchor, static_cast<DiagnosticsDockAnchor>(DiagnosticsGUI::Anchor(static_cast<int>(anchor), anchorLabel)));
    // The cast drops the slider's fraction: 12.9 is stored as 12.
    StoreDockSetting(fontSize, static_cast<int>(DiagnosticsGUI::SliderLabel(float(fontSize), "Dock Font Size", 5, 25)));
}

} // namespace Takrel
