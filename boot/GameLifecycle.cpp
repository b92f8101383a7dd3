#include "boot/GameLifecycle.h"

#include <exception>

#include "boot/BootServices.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

namespace {

// A fact the platform cannot give (no channel agent, a bridge error) reads as empty: start-up
// goes on without it rather than stopping the game's root halfway through its creation.
template <class R>
R Ask(const std::function<R()>& fn, const char* what) {
    if (!fn) return R{};
    try {
        return fn();
    } catch (const Zemble::Exception& e) {
        Zemble::Debug::LogWarning(std::string("[GameLifecycle] no ") + what + ": " + e.what());
        return R{};
    }
}

} // namespace

void GameLifecycle::Run(Moment moment) {
    // A copy: a step may install the table anew without disturbing this walk.
    const std::vector<Step> steps = BootServices::Get().moments[static_cast<size_t>(moment)];
    for (const Step& step : steps) {
        try {
            step();
        } catch (const std::exception& e) {
            Zemble::Debug::LogException(e, "[GameLifecycle]");
        }
    }
}

const GameLifecycle::StartGate& GameLifecycle::startGate() { return BootServices::Get().startGate; }

const GameLifecycle::Facts& GameLifecycle::facts() { return BootServices::Get().facts; }
std::string GameLifecycle::ChannelId() { return Ask(facts().channelId, "channel id"); }
std::string GameLifecycle::InitUrl() { return Ask(facts().initUrl, "init address"); }
std::string GameLifecycle::InitData() { return Ask(facts().initData, "init data"); }
std::string GameLifecycle::DeviceId() { return Ask(facts().deviceId, "device id"); }
bool GameLifecycle::OutputLog() { return Ask(facts().outputLog, "output-log switch"); }
