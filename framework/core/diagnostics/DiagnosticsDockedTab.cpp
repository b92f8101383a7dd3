/*
 * Opens and closes the titled box that Section draws around a tab's controls; the two calls must
 * stay paired to balance the layout group.
 */
#include "framework/core/diagnostics/DiagnosticsDockedTab.h"

#include "platform/engine/gui/GUI.h"
#include "platform/engine/gui/GUILayout.h"

namespace Takrel {

void DiagnosticsDockedTab::BeginSection(const char* title) {
    Zemble::GUILayout::Label(title);
    Zemble::GUILayout::BeginVertical(Zemble::GUI::skin().textArea);
}

void DiagnosticsDockedTab::EndSection() { Zemble::GUILayout::EndVertical(); }

} // namespace Takrel
