#pragma once
// The frame-rate sampler (one sample per interval of unscaled time, a window of recent
// samples with their average, minimum and maximum), the bench tab "FPS" and the FPS docker.
#include <climits>
#include <deque>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/diagnostics/DiagnosticsDockedTab.h"

namespace Takrel {

class DiagnosticsFPSProfiler : public DiagnosticsDockedTab {
public:
    static constexpr const char* FPSFineColor = "47FF6EFF";
    static constexpr const char* FPSWarningColor = "FFAD1CFF";
    static constexpr const char* FPSCriticalColor = "FF4747FF";

    float sampleInterval = 1.0f;
    int sampleWindowLength = 60;
    int warningFPSValue = 50;
    int criticalFPSValue = 20;
    bool dockFPSMillisecond = true;
    bool dockFPSAverage = true;
    bool dockFPSMinMax = true;

    int sampleFPS = 0;
    int averageFPS = 0;
    int minFPS = INT_MAX;
    int maxFPS = INT_MIN;
    float sampleTimeLeft = 1.0f;
    float sampleAccumTime = 0.0f;
    int sampleFrameCount = 0;
    std::deque<int> sampleWindow;

    void Initialize();
    // One sampling step with the frame's unscaled time.
    void Update();
    const char* GetFPSColor(int fps) const;

    std::string TabName() const override { return "FPS"; }
    void DrawTab() override;

    std::string GetDockText() override;

private:
    void DrawChart();
    void DrawStatistics();
    void DrawDock();
};

void to_json(nlohmann::json& j, const DiagnosticsFPSProfiler& p);
void from_json(const nlohmann::json& j, DiagnosticsFPSProfiler& p);

} // namespace Takrel
