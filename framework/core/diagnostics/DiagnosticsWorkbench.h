#pragma once
// The bench: a titled panel with a close button, a tab bar and the selected tab's content in
// a scroll view, laid out in the overlay's reference units (768 x 1280 or 1280 x 768).
#include <string>
#include <vector>

#include "framework/core/diagnostics/IDiagnosticsTab.h"
#include "platform/engine/math/Vector2.h"

namespace Takrel {

class DiagnosticsSystem;

class DiagnosticsWorkbench {
public:
    std::vector<IDiagnosticsTab*> tabList;
    std::vector<std::string> tabButtons;
    bool tabDirty = false;
    int selectedTab = 0;
    Zemble::Vector2 scrollPos;

    void AddTab(IDiagnosticsTab* tab);
    // False when the close button was pressed in this call.
    bool Draw(DiagnosticsSystem* system);
};

} // namespace Takrel
