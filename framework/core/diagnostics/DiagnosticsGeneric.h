#pragma once
// The bench tab "Generic" (device and application facts, the tip switches, the device
// docker's settings) and the device docker.
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/diagnostics/IDiagnosticsDocker.h"
#include "framework/core/diagnostics/IDiagnosticsTab.h"

namespace Takrel {

class DiagnosticsGeneric : public IDiagnosticsTab, public IDiagnosticsDocker {
public:
    bool hotspotTips = true;
    bool errorTips = true;
    DiagnosticsDockAnchor dockAnchor = DiagnosticsDockAnchor::None;
    int dockFontSize = 12;
    bool dockDeviceCPU = true;
    bool dockDeviceGPU = true;
    bool dockDeviceMemory = true;
    bool dockDeviceScreen = true;

    bool HotspotTips() const { return hotspotTips; }
    bool ErrorTips() const { return errorTips; }

    std::string TabName() const override { return "Generic"; }
    void DrawTab() override;

    DiagnosticsDockAnchor DockAnchor() const override { return dockAnchor; }
    bool DockDirty() const override { return dockDirty_; }
    void SetDockDirty(bool dirty) override { dockDirty_ = dirty; }
    std::string GetDockText() override;

    // 20 -> "2.0", 30 -> "3.0", 40 -> "4.0", 41 -> "4.1", 50 -> "5.0", else "unknown".
    static std::string GetShaderModeText(int level);

private:
    void DrawSystem();
    void DrawApplication();
    void DrawWorkbench();
    void DrawDock();

    bool dockDirty_ = true;
    std::string textBuilder_;
};

void to_json(nlohmann::json& j, const DiagnosticsGeneric& g);
void from_json(const nlohmann::json& j, DiagnosticsGeneric& g);

} // namespace Takrel
