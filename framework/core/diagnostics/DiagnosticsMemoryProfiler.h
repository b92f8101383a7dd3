#pragma once
// The bench tab "Memory" (script-heap and engine memory indicators coloured by their fill
// ratio, the two thresholds, the collect and unload buttons) and the memory docker. The
// engine's figures are the host allocator's; the script heap is the Lua heap.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/diagnostics/DiagnosticsDockedTab.h"

namespace Takrel {

class DiagnosticsMemoryProfiler : public DiagnosticsDockedTab {
public:
    float warningMemoryPercent = 0.6f;
    float criticalMemoryPercent = 0.85f;
    bool dockTotalMemory = true;
    bool dockVornMemory = true;

    const char* GetMemoryColor(float ratio) const;
    void DrawMemoryIndicator(const std::string& label, int64_t used, int64_t total);
    // Bytes to whole megabytes, truncated.
    static int64_t Megabytes(int64_t bytes) { return bytes / 1048576; }

    std::string TabName() const override { return "Memory"; }
    void DrawTab() override;

    std::string GetDockText() override;

private:
    void DrawStatistics();
    void DrawDock();
};

void to_json(nlohmann::json& j, const DiagnosticsMemoryProfiler& p);
void from_json(const nlohmann::json& j, DiagnosticsMemoryProfiler& p);

} // namespace Takrel
