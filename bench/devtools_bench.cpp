// A log line's cost with the developer console listening and full (99 entries of each level,
// 297 in all, so every line also drops the oldest of its level), against the same line with
// no listener, measured in the same run. The console recounts its list on every line; the
// ratio shows what that costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "devtools/ConsoleRuntimeWindow.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"

namespace {

void BM_ConsoleLogLine(benchmark::State& state) {
    Zemble::Debug::SetConsoleEnabled(false);
    Zemble::FrameStepper frames;
    auto folder = std::filesystem::temp_directory_path() / "devtools-bench";
    Zemble::Application::SetPersistentDataPath(folder.string());
    ConsoleRuntimeWindow console;
    console.Init();
    for (int i = 0; i < 99; ++i) {
        Zemble::Debug::Log("info " + std::to_string(i));
        Zemble::Debug::LogWarning("warning " + std::to_string(i));
        console.OnLogMessage("error " + std::to_string(i), "", Zemble::LogType::Error);
    }
    console.StopListening();
    const std::string line = "a log line of moderate length from the game";
    constexpr int kLines = 200;

    using Clock = std::chrono::steady_clock;
    Clock::duration plainTime{}, consoleTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kLines; ++i) Zemble::Debug::Log(line);
        auto t1 = Clock::now();
        console.Init();
        auto t2 = Clock::now();
        for (int i = 0; i < kLines; ++i) Zemble::Debug::Log(line);
        auto t3 = Clock::now();
        console.StopListening();
        plainTime += t1 - t0;
        consoleTime += t3 - t2;
    }
    double n = static_cast<double>(state.iterations()) * kLines;
    double plainUs = std::chrono::duration<double, std::micro>(plainTime).count() / n;
    double consoleUs = std::chrono::duration<double, std::micro>(consoleTime).count() / n;
    state.counters["plain_us_per_line"] = plainUs;
    state.counters["console_us_per_line"] = consoleUs;
    state.counters["ratio"] = plainUs > 0 ? consoleUs / plainUs : 0;
    state.counters["entries"] = double(console.entries().size());
    Zemble::Debug::SetConsoleEnabled(true);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

} // namespace

BENCHMARK(BM_ConsoleLogLine)->Unit(benchmark::kMicrosecond);
