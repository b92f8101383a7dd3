/*
 * Shows device and application facts in a bench tab and, for the parts switched on, in a corner
 * text. The tab queries the engine on each draw, while the corner text is a snapshot that stays
 * until the docker is marked dirty again. The dock switches therefore go through StoreDockSetting,
 * and the JSON functions at the end carry the settings between sessions' stored form and this
 * object.
 */
#include "framework/core/diagnostics/DiagnosticsGeneric.h"

#include "framework/core/diagnostics/DiagnosticsGUI.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/gui/GUILayout.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/input/SystemInfo.h"

namespace Takrel {

using Zemble::Format;
using Zemble::GUILayout;
using Zemble::Screen;
using Zemble::SystemInfo;

// The level is the version times ten, so 41 gives "4.1"; a level not listed, such as 45, gives
// "unknown" rather than a computed number.
std::string DiagnosticsGeneric::GetShaderModeText(int level) {
    switch (level) {
    case 20: return "2.0";
    case 30: return "3.0";
    case 40: return "4.0";
    case 41: return "4.1";
    case 50: return "5.0";
    default: return "unknown";
    }
}

// Each lambda runs inside Section, between the opening and closing of its box, so the order here
// is the order on screen.
void DiagnosticsGeneric::DrawTab() {
    Section("System: ", [this] { DrawSystem(); });
    Section("Application: ", [this] { DrawApplication(); });
    Section("Workbench: ", [this] { DrawWorkbench(); });
    Section("Docker: ", [this] { DrawDock(); });
}

void DiagnosticsGeneric::DrawSystem() {
    GUILayout::Label(Format("CPU: {0} [{1}] cores", SystemInfo::processorType(), SystemInfo::processorCount()));
    GUILayout::Label(Format("GPU: {0}, API: {1}", SystemInfo::graphicsDeviceName(), SystemInfo::graphicsDeviceVersion()));
    GUILayout::Label("RAM: " + std::to_string(SystemInfo::systemMemorySize()) + "MB, VRAM: " +
                     std::to_string(SystemInfo::graphicsMemorySize()) + " MB");
    // The display mode and the window size are separate queries and can differ when the
    // application runs in a window.
    Zemble::Resolution r = Screen::currentResolution();
    GUILayout::Label(Format("Screen: {0}x{1}@{2}Hz, Window: {3}x{4}, DPI: {5}", r.width, r.height, r.refreshRate, Screen::width(),
                            Screen::height(), Screen::dpi()));
}

void DiagnosticsGeneric::DrawApplication() {
    GUILayout::Label(Format("Application version: {0}", Zemble::Application::version()));
    GUILayout::Label(Format("Zemble version: {0}", Zemble::Application::engineVersion()));
    GUILayout::Label(Format("Company: {0}", Zemble::Application::companyName()));
    GUILayout::Label(Format("Product: {0}", Zemble::Application::productName()));
    GUILayout::Label(Format("Language: {0}", std::string(Zemble::SystemLanguageName(SystemInfo::systemLanguage()))));
}

void DiagnosticsGeneric::DrawWorkbench() {
    // Neither switch appears in GetDockText, so they are assigned directly without touching the
    // dock text.
    hotspotTips = DiagnosticsGUI::Toggle(hotspotTips, "HotSpot Tips");
    errorTips = DiagnosticsGUI::Toggle(errorTips, "Error Tips");
}

void DiagnosticsGeneric::DrawDock() {
    // Works on the fields inherited from DiagnosticsDockedTab, which GetDockText and DockAnchor
    // read.
    DrawDockPlacement(dockAnchor, dockFontSize, "Dock Anchor");
    // Toggle returns the state after this event; the first argument is the field that holds the
    // setting.
    StoreDockSetting(dockDeviceCPU, DiagnosticsGUI::Toggle(dockDeviceCPU, "Dock Device CPU"));
    StoreDockSetting(dockDeviceGPU, DiagnosticsGUI::Toggle(dockDeviceGPU, "Dock Device GPU"));
    StoreDockSetting(dockDeviceMemory, DiagnosticsGUI::Toggle(dockDeviceMemory, "Dock Device Memory"));
    StoreDockSetting(dockDeviceScreen, DiagnosticsGUI::Toggle(dockDeviceScreen, "Dock Device Screen"));
}

std::string DiagnosticsGeneric::GetDockText() {
    std::string& sb = textBuilder_;
    sb.clear();
    // The size tag wraps the whole text. With size 12 and only memory on, 16384 and 8192 give
    // "<size=12>RAM: 16384MB, VRAM: 8192 MB", a line break and "</size>".
    sb += "<size=" + std::to_string(dockFontSize) + ">";
    // Every part ends with a line break because the corner's texts are joined without a separator.
    if (dockDeviceCPU) sb += "CPU: " + SystemInfo::processorType() + " [" + std::to_string(SystemInfo::processorCount()) + "] cores\n";
    if (dockDeviceGPU)
        sb += "GPU: " + SystemInfo::graphicsDeviceName() + ", API: " + SystemInfo::graphicsDeviceVersion() + "\nGPU SM: " +
              GetShaderModeText(SystemInfo::graphicsShaderLevel()) + "\n";
    if (dockDeviceMemory)
        sb += "RAM: " + std::to_string(SystemInfo::systemMemorySize()) + "MB, VRAM: " + std::to_string(SystemInfo::graphicsMemorySize()) +
              " MB\n";
    // Resolution and window size are fixed in the text at this moment, so a later resize shows
    // only after another rebuild.
    if (dockDeviceScreen) {
        Zemble::Resolution r = Screen::currentResolution();
        // The DPI goes through Format, since std::to_string would print a float with six decimals,
        // as in 96.000000.
        sb += "Screen: " + std::to_string(r.width) + "x" + std::to_string(r.height) + "@" + std::to_string(r.refreshRate) +
              "Hz, Window: " + std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) + ", DPI: " +
              Format("{0}", Screen::dpi()) + "\n";
    }
    sb += "</size>";
    return sb;
}

void to_json(nlohmann::json& j, const DiagnosticsGeneric& g) {
    // The anchor is saved as its number, so renumbering the enum would change the meaning of
    // stored settings.
    j = {{"hotspotTips", g.hotspotTips}, {"errorTips", g.errorTips}, {"dockAnchor", static_cast<int>(g.dockAnchor)},
         {"dockFontSize", g.dockFontSize}, {"dockDeviceCPU", g.dockDeviceCPU}, {"dockDeviceGPU", g.dockDeviceGPU},
         {"dockDeviceMemory", g.dockDeviceMemory}, {"dockDeviceScreen", g.dockDeviceScreen}};
}

void from_json(const nlohmann::json& j, DiagnosticsGeneric& g) {
    // Passing the current value as the default leaves a setting unchanged when its key is absent,
    // so a partial object updates only what it names.
    g.hotspotTips = j.value("hotspotTips", g.hotspotTips);
    g.errorTips = j.value("errorTips", g.errorTips);
    // Read as an int and cast back; a number outside the enum matches no corner in
    // DiagnosticsDockers, so the text is not drawn.
    g.dockAnchor = static_cast<DiagnosticsDockAnchor>(j.value("dockAnchor", static_cast<int>(g.dockAnchor)));
    g.dockFontSize = j.value("dockFontSize", g.dockFontSize);
    g.dockDeviceCPU = j.value("dockDeviceCPU", g.dockDeviceCPU);
    g.dockDeviceGPU = j.value("dockDeviceGPU", g.dockDeviceGPU);
    g.dockDeviceMemory = j.value("dockDeviceMemory", g.dockDeviceMemory);
    g.dockDeviceScreen = j.value("dockDeviceScreen", g.dockDeviceScreen);
}

} // namespace Takrel
