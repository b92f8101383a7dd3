#pragma once
// Facts about the running application and its folders, the quit request, and the engine's
// log notifications. The client sets the folders from its command line before the engine
// starts; every folder defaults to a folder under the working directory.
#include <atomic>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Delegate.h"
#include "platform/engine/base/Event.h"

namespace Zemble {

// The engine's run-time platform numbers.
enum class RuntimePlatform {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
};
const char* RuntimePlatformName(RuntimePlatform platform);

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class Application {
public:
    // Folders: absolute, '/'-separated, without a trailing '/'. Setting one makes a relative
    // path absolute against the working directory; an empty path restores the default.
    static std::string persistentDataPath();      // default: <cwd>/PersistentData
    static std::string streamingAssetsPath();     // default: <cwd>/StreamingAssets
    static std::string temporaryCachePath();      // default: <cwd>/TemporaryCache
    static std::string dataPath();                // default: <cwd>/Data
    static void SetPersistentDataPath(std::string_view path);
    static void SetStreamingAssetsPath(std::string_view path);
    static void SetTemporaryCachePath(std::string_view path);
    static void SetDataPath(std::string_view path);

    static RuntimePlatform platform();            // default: LinuxPlayer
    static void SetPlatform(RuntimePlatform platform);
    static bool isMobilePlatform();               // Android or iPhone
    static bool isEditor();                       // one of the editor platforms

    // Product facts (defaults: version "1.0", product "Takrel", company "Takrel",
    // identifier "com.takrel.client", engine version "2020.3.0", installer "").
    static std::string version();
    static std::string productName();
    static std::string companyName();
    static std::string identifier();
    static std::string engineVersion();
    static std::string installerName();
    static void SetVersion(std::string_view value);
    static void SetProductName(std::string_view value);
    static void SetCompanyName(std::string_view value);
    static void SetIdentifier(std::string_view value);
    static void SetEngineVersion(std::string_view value);
    static void SetInstallerName(std::string_view value);

    // Play state and focus. Focus is the engine's (Engine::HasFocus); setting it hands the
    // change to the engine, which delivers it between frames.
    static bool isPlaying();
    static void SetIsPlaying(bool playing);
    static bool isFocused();
    static void SetIsFocused(bool focused);
    static bool runInBackground();
    static void SetRunInBackground(bool value);

    static NetworkReachability internetReachability(); // default: ReachableViaLocalAreaNetwork
    static void SetInternetReachability(NetworkReachability value);

    // Frames per second the loop aims for; -1 = the platform default.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Asks the engine to quit (Engine::RequestQuit); the frame loop polls IsQuitRequested and
    // ends the process with the exit code.
    static void Quit(int exitCode = 0);
    static bool IsQuitRequested();
    static int QuitExitCode();

    // The main thread: the thread that initialised the engine (by default the thread that
    // started the process). Only it touches engine objects and Lua.
    static void SetMainThread(std::thread::id id = std::this_thread::get_id());
    static std::thread::id MainThread();
    static bool IsMainThread();

    // Not available on this platform: always false, the callback is not called.
    static bool RequestAdvertisingIdentifierAsync(const Delegate<void(const std::string&, bool, const std::string&)>& callback);

    // The process's own clipboard text (no system clipboard here).
    static std::string systemCopyBuffer();
    static void SetSystemCopyBuffer(std::string_view text);
    // Opening a file or address with the system's handler: recorded, nothing is started.
    static void OpenURL(std::string_view url);
    static std::vector<std::string> OpenedURLs();
    static void ClearOpenedURLs();

    // Log notifications (message, stack trace, type). logMessageReceived sees only lines
    // logged on the main thread and runs there; logMessageReceivedThreaded sees every line,
    // on the thread that logged it.
    using LogCallback = Delegate<void(const std::string& message, const std::string& stackTrace, LogType type)>;
    static Event<const std::string&, const std::string&, LogType> logMessageReceived;
    static Event<const std::string&, const std::string&, LogType> logMessageReceivedThreaded;

    // Called by Debug for every line that passes the log filter.
    static void DispatchLogMessage(LogType type, const std::string& message, const std::string& stackTrace);

    // Facts and folders back to their defaults (tests); the engine's state and the log events'
    // handlers are left alone.
    static void ResetForTests();
};

inline bool IsMainThread() { return Application::IsMainThread(); }

} // namespace Zemble
