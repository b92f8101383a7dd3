#pragma once
// The bench tab "Generic" (device and application facts, the tip switches, the device
// docker's settings) and the device docker.
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/diagnostics/DiagnosticsDockedTab.h"

namespace Takrel {

class DiagnosticsGeneric : public DiagnosticsDockedTab {
public:
    bool hotspotTips = true;
    bool errorTips = true;
    bool dockDeviceCPU = true;
    bool dockDeviceGPU = true;
    bool dockDeviceMemory = true;
    bool dockDeviceScreen = true;

    bool HotspotTips() const { return hotspotTips; }
    bool ErrorTips() const { return errorTips; }

    std::string TabName() const override { return "Generic"; }
    void DrawTab() override;

    std::string GetDockText() override;

    // 20 -> "2.0", 30 -> "3.0", 40 -> "4.0", 41 -> "4.1", 50 -> "5.0", else "unknown".
    static std::string GetShaderModeText(int level);

private:
    void DrawSystem();
    void DrawApplication();
    void DrawWorkbench();
    void DrawDock();
};

void to_json(nlohmann::json& j, const DiagnosticsGeneric& g);
void from_json(const nlohmann::json& j, DiagnosticsGeneric& g);

} // namespace Takrel
