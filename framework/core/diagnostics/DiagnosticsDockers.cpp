/*
 * Draw first refreshes the cached docker texts, then paints the four joined corner strings. Work
 * is driven by the dirty flags: a frame in which no docker is dirty reuses the strings from
 * before.
 */
#include "framework/core/diagnostics/DiagnosticsDockers.h"

#include "platform/engine/gui/GUI.h"
#include "platform/engine/input/Screen.h"

namespace Takrel {

// The pointer is not owned, so the docker must outlive this object.
void DiagnosticsDockers::AddDocker(IDiagnosticsDocker* docker) { dockers.push_back({docker, {}}); }

void DiagnosticsDockers::UpdateTexts() {
    bool changed = false;
    for (DockerRecord& record : dockers) {
        if (record.Docker->DockDirty()) {
            record.Text = record.Docker->GetDockText();
            // Cleared after the text is built, so a flag raised during GetDockText is cleared too.
            record.Docker->SetDockDirty(false);
            changed = true;
        }
    }
    // Anchors are read only below, so a changed anchor takes effect once some docker is dirty.
    if (!changed) return;
    textTL.clear();
    textTR.clear();
    textBL.clear();
    textBR.clear();
    for (const DockerRecord& record : dockers) {
        switch (record.Docker->DockAnchor()) {
        case DiagnosticsDockAnchor::TopLeft: textTL += record.Text; break;
        case DiagnosticsDockAnchor::TopRight: textTR += record.Text; break;
        case DiagnosticsDockAnchor::BottomLeft: textBL += record.Text; break;
        case DiagnosticsDockAnchor::BottomRight: textBR += record.Text; break;
        case DiagnosticsDockAnchor::None: break;
        }
    }
}

void DiagnosticsDockers::DrawTexts() {
    if (!labelStyleMade) {
        // Copied once from the skin, so the alignment is set on this copy for each corner.
        labelStyle = Zemble::GUI::skin().label;
        labelStyleMade = true;
    }
    Zemble::Rect screen(0, 0, float(Zemble::Screen::width()), float(Zemble::Screen::height()));
    const std::pair<const std::string*, Zemble::TextAnchor> corners[] = {
        {&textTL, Zemble::TextAnchor::UpperLeft},
        {&textTR, Zemble::TextAnchor::UpperRight},
        {&textBL, Zemble::TextAnchor::LowerLeft},
        {&textBR, Zemble::TextAnchor::LowerRight},
    };
    for (const auto& [text, alignment] : corners) {
        if (text->empty()) continue;
        labelStyle.alignment = alignment;
        Zemble::GUI::Label(screen, *text, labelStyle);
    }
}

void DiagnosticsDockers::Draw() {
    UpdateTexts();
    DrawTexts();
}

} // namespace Takrel
