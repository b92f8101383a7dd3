/*
 * Measures the frame rate and shows it in a bench tab and a corner text. Initialize resets the
 * sampling state, then Update runs once per frame and closes a sample when the interval has run
 * out. Each new sample refreshes the window's statistics and marks the dock text dirty, so the
 * corner text follows samples rather than frames. The chart, the statistics sliders and the dock
 * text share the same thresholds for their colors.
 */
#include "framework/core/diagnostics/DiagnosticsFPSProfiler.h"

#include <cmath>

#include "framework/core/StringBuilderExtensions.h"
#include "framework/core/diagnostics/DiagnosticsGUI.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/gui/GUILayout.h"
#include "platform/engine/core/Time.h"

namespace Takrel {

using Zemble::GUILayout;

namespace {

// frames / seconds truncated; a frame rate with no finite value counts as 0.
int TruncatedRate(float frames, float seconds) {
    // The negated test also catches NaN, which would pass a plain seconds <= 0 check.
    if (!(seconds > 0.0f)) return 0;
    float rate = frames / seconds;
    // 2147483520 is the largest float below 2^31; rates from there up, and infinite ones, become
    // INT_MAX because casting an out-of-range float to int is undefined.
    if (!std::isfinite(rate) || rate >= 2147483520.0f) return INT_MAX;
    return static_cast<int>(rate);
}

} // namespace

void DiagnosticsFPSProfiler::Initialize() {
    sampleAccumTime = 0;
    sampleFrameCount = 0;
    // Taken from the setting, so settings loaded before this call shape the first interval.
    sampleTimeLeft = sampleInterval;
    sampleFPS = 0;
    averageFPS = 0;
    // Reversed extremes let the first sample replace both.
    minFPS = INT_MAX;
    maxFPS = INT_MIN;
    sampleWindow.clear();
}

void DiagnosticsFPSProfiler::Update() {
    float d = Zemble::Time::unscaledDeltaTime();
    sampleTimeLeft -= d;
    sampleAccumTime += d;
    sampleFrameCount += 1;
    // The frame that crosses the interval is counted in the sample, and its overshoot is not
    // carried into the next one.
    if (sampleTimeLeft > 0.0f) return;
    sampleTimeLeft = sampleInterval;
    // Divides by the time really elapsed, not the interval: 60 frames in 1.01 seconds give 59.4,
    // stored as 59.
    sampleFPS = TruncatedRate(float(sampleFrameCount), sampleAccumTime);
    sampleAccumTime = 0;
    sampleFrameCount = 0;
    sampleWindow.push_back(sampleFPS);
    while (static_cast<int>(sampleWindow.size()) > std::max(0, sampleWindowLength)) sampleWindow.pop_front();
    // Recomputed over the whole window, since the sample just dropped may have been the minimum or
    // maximum.
    minFPS = INT_MAX;
    maxFPS = INT_MIN;
    // Wider than int because TruncatedRate can return INT_MAX for several samples.
    long long sum = 0;
    for (int s : sampleWindow) {
        minFPS = std::min(minFPS, s);
        maxFPS = std::max(maxFPS, s);
        sum += s;
    }
    // Integer division drops the fraction: samples 59 and 60 average to 59.
    averageFPS = sampleWindow.empty() ? 0 : static_cast<int>(sum / static_cast<long long>(sampleWindow.size()));
    dockDirty_ = true;
}

const char* DiagnosticsFPSProfiler::GetFPSColor(int fps) const {
    // Both limits are exclusive: with 50 and 20, a rate of 51 is fine, 50 is a warning and 20 is
    // critical.
    if (fps > warningFPSValue) return FPSFineColor;
    if (fps > criticalFPSValue) return FPSWarningColor;
    return FPSCriticalColor;
}

void DiagnosticsFPSProfiler::DrawTab() {
    Section("Profile Chart: ", [this] { DrawChart(); });
    Section("Statistics: ", [this] { DrawStatistics(); });
    Section("Docker: ", [this] { DrawDock(); });
}

void DiagnosticsFPSProfiler::DrawChart() {
    // The GUI color is global state, so it is put back before the text and later controls are
    // drawn.
    Zemble::Color saved = Zemble::GUI::color();
    GUILayout::BeginHorizontal();
    for (int sample : sampleWindow) {
        if (sample > warningFPSValue) Zemble::GUI::SetColor(Zemble::Color::green);
        else if (sample > criticalFPSValue) Zemble::GUI::SetColor(Zemble::Color::yellow);
        else Zemble::GUI::SetColor(Zemble::Color::red);
        // Bars are scaled to the window's best sample: 30 against a maximum of 60 gives a length
        // of 50. The zero test avoids dividing by 0 when each sample is 0.
        float length = maxFPS == 0 ? 0.0f : float(sample) * 100.0f / float(maxFPS);
        DiagnosticsGUI::ChartPillar(length, 100);
    }
    // Empty pillars fill the slots not sampled yet, so the row keeps its number of columns while
    // the window fills.
    for (int i = static_cast<int>(sampleWindow.size()); i < sampleWindowLength; ++i) DiagnosticsGUI::ChartPillar(0, 100);
    GUILayout::EndHorizontal();
    Zemble::GUI::SetColor(saved);
    GUILayout::Label(Zemble::Format(
        "<color=#{0}><b>FPS: {1} [{2}ms]</b></color> <color=#{3}><b>AVG: {4}</b></color> <color=#{5}><b>MIN: {6}</b></color> "
        "<color=#{7}><b>MAX: {8}</b></color>",
        std::string(GetFPSColor(sampleFPS)), sampleFPS, 1000.0f / float(sampleFPS), std::string(GetFPSColor(averageFPS)), averageFPS,
        std::string(GetFPSColor(minFPS)), minFPS, std::string(GetFPSColor(maxFPS)), maxFPS));
}

void DiagnosticsFPSProfiler::DrawStatistics() {
    // A new interval applies when Update next reloads sampleTimeLeft; the one under way keeps its
    // old length.
    sampleInterval = DiagnosticsGUI::SliderLabel(sampleInterval, "Sample Interval: ", 0.1f, 10.0f);
    // The slider works in floats and the cast truncates, so 24.9 is stored as 24. A shorter window
    // is trimmed at the next sample.
    sampleWindowLength = static_cast<int>(DiagnosticsGUI::SliderLabel(float(sampleWindowLength), "Samples Window Length: ", 10, 50));
    warningFPSValue = static_cast<int>(DiagnosticsGUI::SliderLabel(float(warningFPSValue), "FPS Warning Value: ", 0, 100));
    criticalFPSValue = static_cast<int>(DiagnosticsGUI::SliderLabel(float(criticalFPSValue), "FPS Critical Value: ", 0, 100));
}

void DiagnosticsFPSProfiler::DrawDock() {
    DrawDockPlacement(dockAnchor, dockFontSize, "Dock Anchor: ");
    StoreDockSetting(dockFPSAverage, DiagnosticsGUI::Toggle(dockFPSAverage, "Dock FPS Average"));
    StoreDockSetting(dockFPSMinMax, DiagnosticsGUI::Toggle(dockFPSMinMax, "Dock FPS Min Max"));
}

std::string DiagnosticsFPSProfiler::GetDockText() {
    using SB = StringBuilderExtensions;
    // The member buffer keeps its capacity between rebuilds; the caller receives a copy.
    std::string& sb = textBuilder_;
    sb.clear();
    sb += "<size=";
    sb += std::to_string(dockFontSize);
    sb += "><color=#";
    sb += GetFPSColor(sampleFPS);
    sb += "><b>FPS: ";
    SB::Concat(sb, static_cast<std::int32_t>(sampleFPS));
    if (dockFPSMillisecond) {
        sb += " [";
        SB::Concat(sb, 1000.0f / float(sampleFPS));
        sb += "ms] ";
    }
    sb += "</b></color>";
    if (dockFPSAverage) {
        sb += "<color=#";
        sb += GetFPSColor(averageFPS);
        sb += "><b>AVG: ";
        SB::Concat(sb, static_cast<std::int32_t>(averageFPS));
        sb += "</b></color>\n";
    }
    if (dockFPSMinMax) {
        sb += "<color=#";
        sb += GetFPSColor(minFPS);
        sb += "><b>MIN: ";
        SB::Concat(sb, static_cast<std::int32_t>(minFPS));
        sb += "</b></color> <color=#";
        sb += GetFPSColor(maxFPS);
        sb += "><b>MAX: ";
        SB::Concat(sb, static_cast<std::int32_t>(maxFPS));
        sb += "</b></color>\n";
    }
    sb += "</size>";
    return sb;
}

// Saves settings only; samples and statistics are left out.
void to_json(nlohmann::json& j, const DiagnosticsFPSProfiler& p) {
    j = {{"sampleInterval", p.sampleInterval}, {"sampleWindowLength", p.sampleWindowLength}, {"warningFPSValue", p.warningFPSValue},
         {"criticalFPSValue", p.criticalFPSValue}, {"dockAnchor", static_cast<int>(p.dockAnchor)}, {"dockFontSize", p.dockFontSize},
         {"dockFPSMillisecond", p.dockFPSMillisecond}, {"dockFPSAverage", p.dockFPSAverage}, {"dockFPSMinMax", p.dockFPSMinMax}};
}

void from_json(const nlohmann::json& j, DiagnosticsFPSProfiler& p) {
    // A key that is absent keeps the current value, so older or partial settings still load; a
    // value of an incompatible type makes the json library throw.
    p.sampleInterval = j.value("sampleInterval", p.sampleInterval);
    p.sampleWindowLength = j.value("sampleWindowLength", p.sampleWindowLength);
    p.warningFPSValue = j.value("warningFPSValue", p.warningFPSValue);
    p.criticalFPSValue = j.value("criticalFPSValue", p.criticalFPSValue);
    p.dockAnchor = static_cast<DiagnosticsDockAnchor>(j.value("dockAnchor", static_cast<int>(p.dockAnchor)));
    p.dockFontSize = j.value("dockFontSize", p.dockFontSize);
    p.dockFPSMillisecond = j.value("dockFPSMillisecond", p.dockFPSMillisecond);
    p.dockFPSAverage = j.value("dockFPSAverage", p.dockFPSAverage);
    p.dockFPSMinMax = j.value("dockFPSMinMax", p.dockFPSMinMax);
}

} // namespace Takrel
