#pragma once
// Start-up sits below the managers it starts, so it cannot call them by name. Their part of
// each moment of the game comes in boot's services table (BootServices, installed once by the
// program, see app/startup) and GameRoot runs each list at its moment, in the order the steps
// were added. The same goes for the few facts start-up reads from above: the channel and
// device facts of the native bridge, the developer GUI that may hold the first start, the
// picture framer. Main thread only.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Zemble {
class Texture2D;
}
class GameRoot;

class GameLifecycle {
public:
    enum class Moment {
        BeginGame,  // the first start, before the Lua state is built
        Startup,    // each start, before the scrambler key and the Lua state
        Update,     // each frame, after the Lua state's step
        GUI,        // each GUI event of GameRoot's OnGUI
        Restarting, // a restart begins (scene 1 is loading), before the scripts stop
        Stop,       // the game has stopped, before the bundles are unloaded
    };
    static constexpr size_t kMomentCount = static_cast<size_t>(Moment::Stop) + 1;  // Stop is the last
    using Step = std::function<void()>;
    // Runs every step of the moment; a step that throws is logged and the others still run.
    static void Run(Moment moment);

    // Decides when the first start begins: it is given the root and the start to call (at
    // once, or later, e.g. after a developer login). Without one the game begins at once.
    using StartGate = std::function<void(GameRoot& root, std::function<void()> begin)>;
    static const StartGate& startGate();

    // What start-up asks the platform bridge; each answers empty (or false) until installed.
    struct Facts {
        std::function<std::string()> channelId;
        std::function<std::string()> initUrl;
        std::function<std::string()> initData;
        std::function<std::string()> deviceId;
        std::function<bool()> outputLog;
        // The developer tools' switch to serve Lua files from the local folder, and the
        // record of each file's load time.
        std::function<bool()> useLocalLuaFiles;
        std::function<void(const std::string& name)> recordLuaFileTime;
        // Puts a frame around a screenshot; none: the picture is saved as it is.
        std::function<Zemble::Texture2D*(Zemble::Texture2D* picture, Zemble::Texture2D* frame)> framePicture;
    };
    static const Facts& facts();
    static std::string ChannelId();
    static std::string InitUrl();
    static std::string InitData();
    static std::string DeviceId();
    static bool OutputLog();
};
