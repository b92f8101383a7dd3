/*
 * Keeps process-wide settings behind static accessors and passes log lines on to two events. Texts
 * sit in one struct under one mutex and are reached through member pointers by Get, Set, GetPath
 * and SetPath; numbers and flags are separate atomics, so two of them read in a row need not
 * belong to the same moment. Focus and the quit request are forwarded to Engine, while the exit
 * code stays here. A hook installed during static initialisation leads Debug's lines to
 * DispatchLogMessage. Clipboard text and opened addresses have a store and a mutex of their own.
 */
#include "platform/engine/core/Application.h"

#include "platform/engine/core/Engine.h"

#include <filesystem>
#include <mutex>
#include <system_error>

namespace Zemble {

Event<const std::string&, const std::string&, LogType> Application::logMessageReceived;
Event<const std::string&, const std::string&, LogType> Application::logMessageReceivedThreaded;

namespace {

// The member initialisers are the source of the text defaults that ResetForTests restores. An
// empty folder field means that the default folder applies.
struct Texts {
    std::mutex mutex;
    std::string persistentDataPath, streamingAssetsPath, temporaryCachePath, dataPath;
    std::string version = "1.0";
    std::string productName = "Takrel";
    std::string companyName = "Takrel";
    std::string identifier = "com.takrel.client";
    std::string engineVersion = "2020.3.0";
    std::string installerName;
};
// Built on first use, so a call made from another file's static initialisation finds it ready.
Texts& texts() {
    static Texts t;
    return t;
}

std::atomic<int> platformValue{static_cast<int>(RuntimePlatform::LinuxPlayer)};
std::atomic<bool> playing{true};
std::atomic<bool> inBackground{true};
std::atomic<int> reachability{static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork)};
std::atomic<int> frameRate{-1};
std::atomic<int> quitCode{0};

// Captured during static initialisation, which runs on the process's first thread.
std::atomic<std::thread::id> mainThreadId{std::this_thread::get_id()};

// Makes a path absolute and tidies it as text, without resolving links: with /srv as the working
// directory, "a/../b/" becomes "/srv/b".
std::string Normalise(std::string_view path, const char* defaultName) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p = path.empty() ? fs::path(defaultName) : fs::path(std::string(path));
    fs::path abs = fs::absolute(p, ec);
    // When the absolute form cannot be had, the path stays as given, so the result may be
    // relative.
    if (ec) abs = p;
    std::string text = abs.lexically_normal().generic_string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// Returns a copy made under the lock; a reference would be read after the lock is gone.
std::string Get(std::string Texts::*field) {
    std::lock_guard lock(texts().mutex);
    return texts().*field;
}
void Set(std::string Texts::*field, std::string_view value) {
    std::lock_guard lock(texts().mutex);
    texts().*field = std::string(value);
}
// An unset folder is worked out on each call and not stored, so it follows a later change of the
// working directory. The inner block releases the mutex before the file system is asked.
std::string GetPath(std::string Texts::*field, const char* defaultName) {
    {
        std::lock_guard lock(texts().mutex);
        if (!(texts().*field).empty()) return texts().*field;
    }
    return Normalise({}, defaultName);
}
void SetPath(std::string Texts::*field, std::string_view value) {
    // Normalised before the lock is taken, and fixed here: a relative path is bound to the working
    // directory at the time of setting. An empty value is stored empty, which brings back the
    // default in GetPath.
    std::string normal = value.empty() ? std::string() : Normalise(value, "");
    std::lock_guard lock(texts().mutex);
    texts().*field = std::move(normal);
}

} // namespace

const char* RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
    case RuntimePlatform::OSXEditor: return "OSXEditor";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::WindowsEditor: return "WindowsEditor";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::LinuxEditor: return "LinuxEditor";
    }
    return "Unknown";
}

std::string Application::persistentDataPath() { return GetPath(&Texts::persistentDataPath, "PersistentData"); }
std::string Application::streamingAssetsPath() { return GetPath(&Texts::streamingAssetsPath, "StreamingAssets"); }
std::string Application::temporaryCachePath() { return GetPath(&Texts::temporaryCachePath, "TemporaryCache"); }
std::string Application::dataPath() { return GetPath(&Texts::dataPath, "Data"); }
void Application::SetPersistentDataPath(std::string_view path) { SetPath(&Texts::persistentDataPath, path); }
void Application::SetStreamingAssetsPath(std::string_view path) { SetPath(&Texts::streamingAssetsPath, path); }
void Application::SetTemporaryCachePath(std::string_view path) { SetPath(&Texts::temporaryCachePath, path); }
void Application::SetDataPath(std::string_view path) { SetPath(&Texts::dataPath, path); }

RuntimePlatform Application::platform() { return static_cast<RuntimePlatform>(platformValue.load()); }
void Application::SetPlatform(RuntimePlatform platform) { platformValue.store(static_cast<int>(platform)); }
bool Application::isMobilePlatform() {
    // Read once, so the comparisons see the same value even if another thread sets the platform.
    auto p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
bool Application::isEditor() {
    auto p = platform();
    return p == RuntimePlatform::OSXEditor || p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::LinuxEditor;
}

std::string Application::version() { return Get(&Texts::version); }
std::string Application::productName() { return Get(&Texts::productName); }
std::string Application::companyName() { return Get(&Texts::companyName); }
std::string Application::identifier() { return Get(&Texts::identifier); }
std::string Application::engineVersion() { return Get(&Texts::engineVersion); }
std::string Application::installerName() { return Get(&Texts::installerName); }
void Application::SetVersion(std::string_view value) { Set(&Texts::version, value); }
void Application::SetProductName(std::string_view value) { Set(&Texts::productName, value); }
void Application::SetCompanyName(std::string_view value) { Set(&Texts::companyName, value); }
void Application::SetIdentifier(std::string_view value) { Set(&Texts::identifier, value); }
void Application::SetEngineVersion(std::string_view value) { Set(&Texts::engineVersion, value); }
void Application::SetInstallerName(std::string_view value) { Set(&Texts::installerName, value); }

bool Application::isPlaying() { return playing.load(); }
void Application::SetIsPlaying(bool value) { playing.store(value); }
bool Application::isFocused() { return Engine::HasFocus(); }
void Application::SetIsFocused(bool value) { Engine::SetApplicationFocus(value); }
bool Application::runInBackground() { return inBackground.load(); }
void Application::SetRunInBackground(bool value) { inBackground.store(value); }

NetworkReachability Application::internetReachability() { return static_cast<NetworkReachability>(reachability.load()); }
void Application::SetInternetReachability(NetworkReachability value) { reachability.store(static_cast<int>(value)); }

int Application::targetFrameRate() { return frameRate.load(); }
// Zero and negative rates become -1: 0 and -30 both read back as -1, while 60 stays 60.
void Application::SetTargetFrameRate(int fps) { frameRate.store(fps <= 0 ? -1 : fps); }

void Application::Quit(int exitCode) {
    // Stored before the request, so the code is in place when the quit is seen.
    quitCode.store(exitCode);
    Engine::RequestQuit();
}
bool Application::IsQuitRequested() { return Engine::QuitRequested(); }
int Application::QuitExitCode() { return quitCode.load(); }

void Application::SetMainThread(std::thread::id id) { mainThreadId.store(id); }
std::thread::id Application::MainThread() { return mainThreadId.load(); }
bool Application::IsMainThread() { return MainThread() == std::this_thread::get_id(); }

bool Application::RequestAdvertisingIdentifierAsync(const Delegate<void(const std::string&, bool, const std::string&)>&) {
    return false;
}

// Any program that can subscribe to the notifications links this file, so the hook is in place
// before main.
namespace {
// The comma expression is there for its side effect; true merely gives the constant a value. The
// events are defined above, and initialisation within one file runs from top to bottom, so they
// are ready before the hook can fire.
const bool notificationsHooked = (Debug::SetNotificationHook(&Application::DispatchLogMessage), true);
}

// A line logged on the main thread goes to both events, the threaded one first, so a handler
// subscribed to both runs twice for it.
void Application::DispatchLogMessage(LogType type, const std::string& message, const std::string& stackTrace) {
    logMessageReceivedThreaded.Invoke(message, stackTrace, type);
    if (IsMainThread()) logMessageReceived.Invoke(message, stackTrace, type);
}

void Application::ResetForTests() {
    {
        // The struct holds a mutex and cannot be assigned whole, so the fields are copied one by
        // one from a fresh one; a new field has to join the list to be reset.
        Texts defaults;
        Texts& t = texts();
        std::lock_guard lock(t.mutex);
        for (auto field : {&Texts::persistentDataPath, &Texts::streamingAssetsPath, &Texts::temporaryCachePath,
                           &Texts::dataPath, &Texts::version, &Texts::productName, &Texts::companyName,
                           &Texts::identifier, &Texts::engineVersion, &Texts::installerName})
            t.*field = defaults.*field;
    }
    // These repeat the initial values given above and must change together with them. The main
    // thread, the clipboard and the opened addresses are not reset.
    platformValue.store(static_cast<int>(RuntimePlatform::LinuxPlayer));
    playing.store(true);
    inBackground.store(true);
    reachability.store(static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork));
    frameRate.store(-1);
    quitCode.store(0);
}

} // namespace Zemble

namespace Zemble {

namespace {

struct Shell {
    std::mutex mutex;
    std::string clipboard;
    std::vector<std::string> opened;
};

Shell& shell() {
    static Shell s;
    return s;
}

} // namespace

std::string Application::systemCopyBuffer() {
    std::lock_guard lock(shell().mutex);
    return shell().clipboard;
}

void Application::SetSystemCopyBuffer(std::string_view text) {
    std::lock_guard lock(shell().mutex);
    shell().clipboard = std::string(text);
}

void Application::OpenURL(std::string_view url) {
    std::lock_guard lock(shell().mutex);
    // Kept in call order, repeats included, until ClearOpenedURLs.
    shell().opened.emplace_back(url);
}

std::vector<std::string> Application::OpenedURLs() {
    std::lock_guard lock(shell().mutex);
    // A copy, so the caller can walk it while other threads add to the list.
    return shell().opened;
}

void Application::ClearOpenedURLs() {
    std::lock_guard lock(shell().mutex);
    shell().opened.clear();
}

} // namespace Zemble
