/*
 * Shows used against total memory for the script heap and the engine, once as bars in the tab and
 * once as text for the docker. Both read the Profiler on each call and fall back to the same
 * notice when it is not supported. The tab colours its figures by fill ratio through
 * GetMemoryColor, whose two thresholds are edited by sliders in that same tab; the docker text has
 * a fixed colour.
 */
#include "framework/core/diagnostics/DiagnosticsMemoryProfiler.h"

#include "framework/core/diagnostics/DiagnosticsFPSProfiler.h"
#include "framework/core/diagnostics/DiagnosticsGUI.h"
#include "framework/core/diagnostics/DiagnosticsSkin.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/gui/GUILayout.h"
#include "platform/engine/input/Profiler.h"
#include "platform/engine/assets/Resources.h"

namespace Takrel {

using Zemble::GUILayout;
using Zemble::Profiler;

namespace {

constexpr const char* kDisabled = "The zemble profiler is disabled, can not show memory information.";

// The fill ratio; an empty total counts as an empty indicator.
float Ratio(int64_t used, int64_t total) { return total > 0 ? float(used) / float(total) : 0.0f; }

} // namespace

// Each threshold belongs to the band above it: with 0.6 and 0.85, a ratio of 0.59 is fine, 0.6 is
// a warning and 0.85 is critical. The warning limit is tested first, so if it is set above the
// critical one the warning band disappears. The result is placed behind the # of a rich-text
// colour tag.
const char* DiagnosticsMemoryProfiler::GetMemoryColor(float ratio) const {
    if (ratio < warningMemoryPercent) return DiagnosticsFPSProfiler::FPSFineColor;
    if (ratio < criticalMemoryPercent) return DiagnosticsFPSProfiler::FPSWarningColor;
    return DiagnosticsFPSProfiler::FPSCriticalColor;
}

void DiagnosticsMemoryProfiler::DrawMemoryIndicator(const std::string& label, int64_t used, int64_t total) {
    // One ratio drives the colour, the bar and the label offset. With 150 of 200 MB it is 0.75:
    // the bar fills 150 of its 200 pixels, in the warning colour at the default limits.
    float p = Ratio(used, total);
    std::string color = GetMemoryColor(p);
    GUILayout::BeginVertical();
    GUILayout::Label(label, DiagnosticsSkin::MemoryTitleLabel());
    GUILayout::BeginHorizontal({GUILayout::Width(200)});
    GUILayout::Label(Zemble::Format("<color=#{0}>Total: <b>{1}</b>MB</color>", color, Megabytes(total)), DiagnosticsSkin::MemoryTotalLabel());
    GUILayout::EndHorizontal();
    DiagnosticsGUI::Progress(p * 200.0f, 200.0f, 15.0f);
    GUILayout::BeginHorizontal({GUILayout::Width(200)});
    // Pushes the label to where the filled part of the bar ends, which works because row and bar
    // are both 200 wide.
    GUILayout::Space(p * 200.0f);
    GUILayout::Label(Zemble::Format("<color=#{0}>Used: <b>{1}</b>MB</color>", color, Megabytes(used)), DiagnosticsSkin::MemoryUsedLabel());
    GUILayout::EndHorizontal();
    GUILayout::EndVertical();
}

void DiagnosticsMemoryProfiler::DrawTab() {
    Section("Statistics: ", [this] { DrawStatistics(); });
    Section("Docker: ", [this] { DrawDock(); });
}

void DiagnosticsMemoryProfiler::DrawStatistics() {
    // Only the indicators depend on the profiler; the sliders and buttons below are drawn either
    // way.
    if (Profiler::supported()) {
        GUILayout::BeginHorizontal();
        DrawMemoryIndicator("Vorn Memory Usage", Profiler::GetScriptHeapUsedSizeLong(), Profiler::GetScriptHeapSizeLong());
        DrawMemoryIndicator("Memory Usage", Profiler::GetTotalAllocatedMemoryLong(), Profiler::GetTotalReservedMemoryLong());
        GUILayout::EndHorizontal();
    } else {
        GUILayout::Label(std::string("<color=#") + DiagnosticsFPSProfiler::FPSCriticalColor + "><b>" + kDisabled + "</b></color>");
    }
    // Drawn after the indicators, so a moved slider recolours them on the next pass. The two
    // limits are not tied to each other.
    warningMemoryPercent = DiagnosticsGUI::SliderLabel(warningMemoryPercent, "Memory Warning Percent: ", 0, 1);
    criticalMemoryPercent = DiagnosticsGUI::SliderLabel(criticalMemoryPercent, "Critical Warning Percent: ", 0, 1);
    GUILayout::BeginHorizontal();
    if (GUILayout::Button("Collect GC", DiagnosticsSkin::BenchButton())) Profiler::CollectScriptHeap();
    if (GUILayout::Button("Unload Unused Assets", DiagnosticsSkin::BenchButton())) Zemble::Resources::UnloadUnusedAssets();
    GUILayout::EndHorizontal();
}

// Anchor and font size come from the docked base class. The switches go through StoreDockSetting
// with old and new value, unlike the thresholds, which are assigned directly.
void DiagnosticsMemoryProfiler::DrawDock() {
    DrawDockPlacement(dockAnchor, dockFontSize, "Memory Anchor: ");
    StoreDockSetting(dockTotalMemory, DiagnosticsGUI::Toggle(dockTotalMemory, "Dock Total Memory: "));
    StoreDockSetting(dockVornMemory, DiagnosticsGUI::Toggle(dockVornMemory, "Dock Vorn Memory: "));
}

std::string DiagnosticsMemoryProfiler::GetDockText() {
    // The builder is a reused member, so it must be cleared on each call; the caller receives a
    // copy of it.
    std::string& sb = textBuilder_;
    sb.clear();
    sb += "<size=" + std::to_string(dockFontSize) + ">";
    if (!Profiler::supported()) {
        // This early exit has to close the size tag itself, since it never reaches the closing
        // line at the end.
        sb += std::string("<color=#") + DiagnosticsFPSProfiler::FPSCriticalColor + "><b>" + kDisabled + "</b></color></size>";
        return sb;
    }
    // Each enabled part adds one line ending in a line break, for example "Total Allocated: 150 /
    // 200MB" for 157286400 and 209715200 bytes. With both off only the empty size tags remain.
    if (dockTotalMemory)
        sb += std::string("<color=#") + DiagnosticsFPSProfiler::FPSFineColor + "><b>Total Allocated: " +
              std::to_string(Megabytes(Profiler::GetTotalAllocatedMemoryLong())) + " / " +
              std::to_string(Megabytes(Profiler::GetTotalReservedMemoryLong())) + "MB</b></color>\n";
    if (dockVornMemory)
        sb += std::string("<color=#") + DiagnosticsFPSProfiler::FPSFineColor + "><b>Vorn: " +
              std::to_string(Megabytes(Profiler::GetScriptHeapUsedSizeLong())) + " / " +
              std::to_string(Megabytes(Profiler::GetScriptHeapSizeLong())) + "MB</b></color>\n";
    sb += "</size>";
    return sb;
}

void to_json(nlohmann::json& j, const DiagnosticsMemoryProfiler& p) {
    j = {{"warningMemoryPercent", p.warningMemoryPercent}, {"criticalMemoryPercent", p.criticalMemoryPercent},
         {"dockAnchor", static_cast<int>(p.dockAnchor)}, {"dockFontSize", p.dockFontSize}, {"dockTotalMemory", p.dockTotalMemory},
         {"dockVornMemory", p.dockVornMemory}};
}

void from_json(const nlohmann::json& j, DiagnosticsMemoryProfiler& p) {
    p.warningMemoryPercent = j.value("warningMemoryPercent", p.warningMemoryPercent);
    p.criticalMemoryPercent = j.value("criticalMemoryPercent", p.criticalMemoryPercent);
    // The anchor is stored as a number, and value() returns the type of its default, so the
    // default is cast to int as well. As with the other keys, a missing one keeps the current
    // setting.
    p.dockAnchor = static_cast<DiagnosticsDockAnchor>(j.value("dockAnchor", static_cast<int>(p.dockAnchor)));
    p.dockFontSize = j.value("dockFontSize", p.dockFontSize);
    p.dockTotalMemory = j.value("dockTotalMemory", p.dockTotalMemory);
    p.dockVornMemory = j.value("dockVornMemory", p.dockVornMemory);
}

} // namespace Takrel
