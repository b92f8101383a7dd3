// The client executable: reads the command line, starts the engine and runs the frame loop,
// paced in real time, until the frame budget is spent, a quit is requested or a signal comes.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/startup/HostStartup.h"
#include "app/startup/RegisteredFieldsDump.h"
#include "boot/GameRoot.h"
#include "devtools/RuntimeLoginView.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/PoolTraits.h"
#include "framework/assets/WaitLoadAsset.h"
#include "framework/core/Scheduler.h"
#include "framework/core/diagnostics/DiagnosticsSystem.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/gui/GUIPass.h"
#include "platform/engine/gui/GUIRasterizer.h"
#include "platform/engine/gui/GUIRecorder.h"
#include "platform/engine/gui/ScreenCapture.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/PlayerPrefs.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/input/InputScript.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/GraphicsDevice.h"
#include "platform/engine/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRasterizer.h"
#include "platform/engine/base/FileReplacement.h"
#include "platform/engine/base/RegularFile.h"
#include "platform/engine/base/Errors.h"

namespace {

std::atomic<bool> stopSignal{false};

extern "C" void OnStopSignal(int) { stopSignal.store(true); }

void usage() {
    std::fprintf(stderr,
                 "usage: client [--streaming DIR] [--persistent DIR] [--frames N] [--fps N] [--gui-snapshot FILE] "
                 "[--frame-snapshot FILE] [--frame-log FILE]\n"
                 "              [--diagnostics] [--development] [--fix-query-url URL] [--allow-http-fixcode]\n"
                 "              [--load-asset BUNDLE:ASSET]"
                 " [--dev-query-url URL] [--no-paint] [--input-script FILE] [--dump-fields FILE]\n");
}

bool ParseCount(const char* text, long minimum, long& out) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < minimum) return false;
    out = value;
    return true;
}

// A developer check of the asset pipeline: opens the shipped manifest and loads one asset
// through the asset facade, then logs what came back.
Zemble::Coroutine LoadAssetOnce(std::string id) {
    // Started as the pools start it, so that the scripts' first pool load and this check share
    // one pipeline (a second start would open the manifest bundle twice), and from the first
    // frame on, once the game's scheduler runs the pipeline's per-frame step.
    co_yield nullptr;
    Takrel::EnsureAssetPipeline();
    while (Takrel::AssetPipelineStarting()) co_yield nullptr;
    if (!Takrel::AssetManager::HasManifest()) {  // the pipeline has logged why ("Can not load local manifest: ...")
        Zemble::Debug::LogError("[client] asset " + id + " not loaded: the shipped asset manifest cannot be opened");
        co_return;
    }
    Takrel::AssetManager::LoadObject(Takrel::AssetID::Parse(id), "", [id](Zemble::Object* asset) {
        if (!asset) {
            Zemble::Debug::LogError("[client] asset " + id + " did not load");
            return;
        }
        std::string line = "[client] asset " + id + " loaded through the asset facade: " + asset->TypeName();
        // An object template is placed in the scene, so its cameras and renderers draw.
        if (auto* original = dynamic_cast<Zemble::GameObject*>(asset)) {
            auto* copy = static_cast<Zemble::GameObject*>(Zemble::Object::Instantiate(original));
            line += copy ? " (instantiated as \"" + copy->name() + "\")" : " (could not be instantiated)";
        }
        if (auto* text = dynamic_cast<Zemble::TextAsset*>(asset)) {
            std::string body = text->text();
            while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
            line += " \"" + body + "\"";
        }
        Zemble::Debug::Log(line);
    });
}

// The last frame as the screen shows it: the back buffer, the screen-space canvases over every
// camera in their drawing order, and the immediate-mode GUI on top.
bool WriteFrameSnapshot(const std::string& path) {
    using namespace Zemble;
    const int width = Screen::width(), height = Screen::height();
    std::vector<uint8_t> screen = ScreenCapture::BackBufferImage(1);
    if (screen.size() != size_t(width) * size_t(height) * 4) return ScreenCapture::WriteFrame(path);
    if (!Canvas::DrawOrder().empty()) UIRasterizer::Paint(screen, width, height);
    return GUIRasterizer::WritePNG(path, GUIRecorder::LastFrame(), width, height, &screen);
}

// The GPU operations of the last two frames, one a line, for developers checking what a frame
// ran (which features, passes and keywords).
bool WriteFrameLog(const std::string& path) {
    try {
        Zemble::FileReplacement::WriteWhole(path, Zemble::FrameLog::instance().Dump());
        return true;
    } catch (const Zemble::IOException& e) {
        Zemble::Debug::LogError("[client] frame log not written to " + path + ": it " + e.what());
        return false;
    }
}

// The timed input a development run plays into the devices (see InputScript.h). False, having
// said why, when the file cannot be read or is not a script.
bool ReadInputScript(const std::string& path, Zemble::InputScript& script) {
    std::string text;
    try {
        // A script is a few lines a second of play: 64 MB is far past any real one.
        std::vector<std::uint8_t> bytes = Zemble::RegularFile::Open(path, 64u << 20).ReadAll();
        text.assign(bytes.begin(), bytes.end());
    } catch (const Zemble::IOException& e) {
        std::fprintf(stderr, "[client] input script %s cannot be read: %s\n", path.c_str(), e.what());
        return false;
    }
    std::string error;
    if (!Zemble::InputScript::Parse(text, script, error)) {
        std::fprintf(stderr, "[client] input script %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string streaming = "StreamingAssets";
    std::string persistent = "PersistentData";
    long frames = 0;
    long fps = 30;
    std::string loadAsset;
    std::string guiSnapshot;
    std::string frameSnapshot;
    std::string frameLog;
    bool diagnostics = false;
    bool paint = true;
    std::string inputScriptPath;
    std::string dumpFields;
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
        else if (arg == "--fix-query-url") GameRoot::devFixQueryUrl = next();
        else if (arg == "--dev-query-url") RuntimeLoginView::defaultQueryUrl = next();
        else if (arg == "--allow-http-fixcode") GameRoot::allowPlainHttpFixCode = true;
        else if (arg == "--development") Zemble::Debug::SetDebugBuild(true);
        else if (arg == "--load-asset") loadAsset = next();
        else if (arg == "--gui-snapshot") guiSnapshot = next();
        else if (arg == "--frame-snapshot") frameSnapshot = next();
        else if (arg == "--frame-log") frameLog = next();
        else if (arg == "--diagnostics") diagnostics = true;
        else if (arg == "--no-paint") paint = false;
        else if (arg == "--input-script") inputScriptPath = next();
        else if (arg == "--dump-fields") dumpFields = next();
        else ok = false;
        if (!ok) {
            usage();
            return 2;
        }
    }

    // Scripted input stands in for a person at the devices: a developer's tool, never a
    // shipped build's.
    std::optional<Zemble::InputScript> inputScript;
    if (!inputScriptPath.empty()) {
        if (!Zemble::Debug::isDebugBuild()) {
            std::fprintf(stderr, "[client] --input-script is honoured in development mode only (--development); ignored\n");
        } else {
            inputScript.emplace();
            if (!ReadInputScript(inputScriptPath, *inputScript)) return 2;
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
    GUIPass::Install();
    // The client's frames are painted: the back buffer is what a person would see. A run that
    // only reads the log may leave painting off, the costliest part of a frame.
    GraphicsDevice::current().SetRasterization(paint);

    Debug::Log("Host started (streaming assets: " + Application::streamingAssetsPath() +
               ", persistent data: " + Application::persistentDataPath() + ")");
    HostStartup::Install();
    // Scene 0 holds the game's root; scene 1 is the empty scene a restart passes through.
    SceneManager::RegisterScene(0, "Boot", [diagnostics](Scene) {
        GameObject::Create("GameRoot")->AddComponent<GameRoot>();
        if (diagnostics && !GameObject::Find("Diagnostics")) {
            // The developer overlay with its corner texts and the bench open (F12 reopens it),
            // asked for on the command line, so kept in every build; it outlives restarts.
            auto* holder = GameObject::Create("Diagnostics");
            holder->SetActive(false);
            auto* overlay = holder->AddComponent<Takrel::DiagnosticsSystem>();
            overlay->destroyOnRelease = false;
            overlay->hotspot.hotKeys = {KeyCode::F12};
            overlay->generic.dockAnchor = Takrel::DiagnosticsDockAnchor::TopLeft;
            overlay->fpsProfiler.dockAnchor = Takrel::DiagnosticsDockAnchor::TopRight;
            overlay->memoryProfiler.dockAnchor = Takrel::DiagnosticsDockAnchor::BottomLeft;
            overlay->showWorkbench = true;
            holder->SetActive(true);
            Object::DontDestroyOnLoad(holder);
        }
    });
    SceneManager::RegisterScene(1, "Empty", [](Scene) {});
    SceneManager::LoadScene(0);
    if (!loadAsset.empty()) Takrel::Scheduler::RunCoroutine(LoadAssetOnce(loadAsset));

    // The render pipeline's engine starts and from then on ticks the module scheduler, which
    // runs the server connection's main-thread queue.
    HostStartup::RunRenderLoadHooks();
    if (!dumpFields.empty()) {
        // A listing for tools that write content for every type; the game does not start.
        const bool written = RegisteredFieldsDump::Write(dumpFields);
        Engine::Quit();
        Application::SetIsPlaying(false);
        return written ? 0 : 1;
    }

    // Frames are paced on a steady clock; the engine's time advances by the real elapsed time.
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    auto due = Clock::now();
    long count = 0;
    while (!stopSignal.load() && !Engine::QuitRequested() && (frames == 0 || count < frames)) {
        // Queued before the frame, whose start takes it in as a device's input.
        if (inputScript) inputScript->QueueDue(count + 1, Time::time());
        Engine::Step();
        ++count;
        due += period;
        auto now = Clock::now();
        if (due > now) std::this_thread::sleep_for(due - now);
        else due = now;  // behind: do not try to catch up with a burst of frames
    }
    // The last frame's GUI, painted over the screen-space canvases, before the teardown
    // destroys what it shows.
    bool snapshotFailed = false;
    if (!guiSnapshot.empty()) {
        std::vector<uint8_t> canvases;
        if (!Canvas::DrawOrder().empty()) canvases = UIRasterizer::Render(Screen::width(), Screen::height(), Color(0.08f, 0.09f, 0.11f, 1.0f));
        snapshotFailed = !GUIRasterizer::WritePNG(guiSnapshot, GUIRecorder::LastFrame(), Screen::width(), Screen::height(),
                                                  canvases.empty() ? nullptr : &canvases);
    }
    if (!frameSnapshot.empty() && !WriteFrameSnapshot(frameSnapshot)) snapshotFailed = true;
    if (!frameLog.empty() && !WriteFrameLog(frameLog)) snapshotFailed = true;
    if (stopSignal.load()) Debug::Log("Stop signal received; quitting.");
    else if (Engine::QuitRequested()) Debug::Log("Quit requested; quitting.");

    {
        char line[96];
        std::snprintf(line, sizeof line, "Host stopping after %ld frames (%.1f s)", count, Time::realtimeSinceStartupAsDouble());
        Debug::Log(line);
    }
    Engine::Quit();  // quit notices, teardown and the preferences' save
    Application::SetIsPlaying(false);
    if (snapshotFailed) return 1;
    return Application::QuitExitCode();  // 0 unless a quit request named another code
}
