// The diagnostics overlay's per-frame cost in the GUI pass: a frame with the corner texts only
// (the bench closed) is the reference; the same frame with the bench open on the Log tab
// holding a full store (2,000 entries, the last 200 laid out) is measured in the same run.
// The docker texts are rebuilt only when dirty, so the closed frame should stay near an
// empty frame, and the open Log tab's cost should follow its 200 rows, not the store.
#include <benchmark/benchmark.h>

#include <chrono>

#include "framework/core/diagnostics/DiagnosticsSystem.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/gui/GUIPass.h"
#include "platform/engine/core/GameObject.h"

namespace {

void BM_DiagnosticsOverlayFrame(benchmark::State& state) {
    Zemble::Debug::SetConsoleEnabled(false);
    Zemble::FrameStepper frames;
    Zemble::GUIPass::Install();
    auto* holder = Zemble::GameObject::Create("Diagnostics");
    holder->SetActive(false);
    auto* overlay = holder->AddComponent<Takrel::DiagnosticsSystem>();
    overlay->destroyOnRelease = false;  // optimised builds are not development builds
    holder->SetActive(true);
    overlay->generic.dockAnchor = Takrel::DiagnosticsDockAnchor::TopLeft;
    overlay->fpsProfiler.dockAnchor = Takrel::DiagnosticsDockAnchor::TopRight;
    overlay->memoryProfiler.dockAnchor = Takrel::DiagnosticsDockAnchor::BottomLeft;
    for (int i = 0; i < 2000; ++i) Zemble::Debug::Log("a log line of moderate length, number " + std::to_string(i));
    frames.Step();

    using Clock = std::chrono::steady_clock;
    Clock::duration closedTime{}, openTime{};
    for (auto _ : state) {
        overlay->showWorkbench = false;
        auto t0 = Clock::now();
        frames.Step(1, 1.0 / 60);
        auto t1 = Clock::now();
        overlay->showWorkbench = true;
        overlay->workbench.selectedTab = 3;
        frames.Step(1, 1.0 / 60);
        auto t2 = Clock::now();
        closedTime += t1 - t0;
        openTime += t2 - t1;
    }
    double n = static_cast<double>(state.iterations());
    double closedUs = std::chrono::duration<double, std::micro>(closedTime).count() / n;
    double openUs = std::chrono::duration<double, std::micro>(openTime).count() / n;
    state.counters["closed_us_per_frame"] = closedUs;
    state.counters["open_log_us_per_frame"] = openUs;
    state.counters["ratio"] = closedUs > 0 ? openUs / closedUs : 0;
    Zemble::Debug::SetConsoleEnabled(true);
}

} // namespace

BENCHMARK(BM_DiagnosticsOverlayFrame)->Unit(benchmark::kMicrosecond);
