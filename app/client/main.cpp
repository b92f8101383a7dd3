// The client executable: reads the command line, starts the engine and runs the frame loop,
// paced in real time, until the frame budget is spent, a quit is requested or a signal comes.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/client/HostHeartbeat.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"

namespace {

std::atomic<bool> stopSignal{false};

extern "C" void OnStopSignal(int) { stopSignal.store(true); }

void usage() {
    std::fprintf(stderr, "usage: client [--streaming DIR] [--persistent DIR] [--frames N] [--fps N]\n");
}

bool ParseCount(const char* text, long minimum, long& out) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < minimum) return false;
    out = value;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string streaming = "StreamingAssets";
    std::string persistent = "PersistentData";
    long frames = 0;
    long fps = 30;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&]() -> const char* {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        bool ok = true;
        if (arg == "--streaming") streaming = next();
        else if (arg == "--persistent") persistent = next();
        else if (arg == "--frames") ok = ParseCount(next(), 0, frames);
        else if (arg == "--fps") ok = ParseCount(next(), 1, fps);
        else ok = false;
        if (!ok) {
            usage();
            return 2;
        }
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    using namespace Zemble;
    Application::SetMainThread();
    Application::SetStreamingAssetsPath(streaming);
    Application::SetPersistentDataPath(persistent);
    Application::SetTargetFrameRate(static_cast<int>(fps));
    Application::SetIsPlaying(true);
    Engine::SetClock(std::make_shared<SystemClock>());

    const std::string streamingPath = Application::streamingAssetsPath();
    const std::string persistentPath = Application::persistentDataPath();
    SceneManager::RegisterScene(0, "Boot", [streamingPath, persistentPath](Scene) {
        auto* heartbeat = GameObject::Create("HostHeartbeat")->AddComponent<HostHeartbeat>();
        heartbeat->streamingAssets = streamingPath;
        heartbeat->persistentData = persistentPath;
    });
    SceneManager::LoadScene(0);

    // Frames are paced on a steady clock; the engine's time advances by the real elapsed time.
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    auto due = Clock::now();
    long count = 0;
    while (!stopSignal.load() && !Engine::QuitRequested() && (frames == 0 || count < frames)) {
        Engine::Step();
        ++count;
        due += period;
        auto now = Clock::now();
        if (due > now) std::this_thread::sleep_for(due - now);
        else due = now;  // behind: do not try to catch up with a burst of frames
    }
    if (stopSignal.load()) Debug::Log("Stop signal received; quitting.");
    else if (Engine::QuitRequested()) Debug::Log("Quit requested; quitting.");

    Engine::Quit();  // quit notices, teardown and the preferences' save
    Application::SetIsPlaying(false);
    return Application::QuitExitCode();  // 0 unless a quit request named another code
}
