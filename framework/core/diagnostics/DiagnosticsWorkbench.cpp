/*
 * Lays out the whole bench anew in each Draw: title row, tab bar, then the selected tab inside a
 * scroll view. The selection and scroll position live in the object between calls, and one scroll
 * position serves all tabs.
 */
#include "framework/core/diagnostics/DiagnosticsWorkbench.h"

#include "framework/core/diagnostics/DiagnosticsGUI.h"
#include "framework/core/diagnostics/DiagnosticsSkin.h"
#include "platform/engine/gui/GUILayout.h"
#include "platform/engine/input/Screen.h"

namespace Takrel {

using Zemble::GUILayout;

// The tab is not owned and must outlive the bench; its place in the list is its toolbar index.
void DiagnosticsWorkbench::AddTab(IDiagnosticsTab* tab) {
    tabList.push_back(tab);
    tabDirty = true;
}

bool DiagnosticsWorkbench::Draw(DiagnosticsSystem*) {
    bool portrait = Zemble::Screen::height() > Zemble::Screen::width();
    GUILayout::BeginArea(portrait ? Zemble::Rect(50, 50, 668, 1180) : Zemble::Rect(50, 50, 1180, 668), DiagnosticsSkin::BenchPanel());

    GUILayout::BeginHorizontal(DiagnosticsSkin::BenchTitle());
    GUILayout::Space(20);
    GUILayout::Label("Diagnostics Bench", DiagnosticsSkin::BenchTitleLabel());
    bool closed = DiagnosticsGUI::CloseButton();
    GUILayout::EndHorizontal();

    // Names are read only after AddTab, so a TabName that changes later does not show.
    if (tabDirty) {
        tabButtons.clear();
        for (IDiagnosticsTab* tab : tabList) tabButtons.push_back(tab->TabName());
        tabDirty = false;
    }
    std::vector<Zemble::GUIContent> names(tabButtons.begin(), tabButtons.end());
    selectedTab = GUILayout::Toolbar(selectedTab, names, DiagnosticsSkin::BenchTabbar());

    GUILayout::BeginVertical(DiagnosticsSkin::BenchContent());
    scrollPos = GUILayout::BeginScrollView(scrollPos);
    // The range check also covers an empty list, where index 0 has no tab.
    if (selectedTab >= 0 && selectedTab < static_cast<int>(tabList.size())) tabList[size_t(selectedTab)]->DrawTab();
    GUILayout::EndScrollView();
    GUILayout::Space(10);
    GUILayout::EndVertical();

    GUILayout::EndArea();
    // A press on close still runs through every End call above, which keeps the layout groups
    // paired.
    return !closed;
}

} // namespace Takrel
