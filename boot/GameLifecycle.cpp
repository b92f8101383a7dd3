#include "boot/GameLifecycle.h"

#include <array>
#include <exception>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

namespace {

struct Registry {
    std::array<std::vector<GameLifecycle::Step>, 6> steps;
    GameLifecycle::StartGate gate;
    GameLifecycle::Facts facts;
};

Registry& registry() {
    static Registry r;
    return r;
}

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

void GameLifecycle::Add(Moment moment, Step step) {
    if (step) registry().steps[static_cast<size_t>(moment)].push_back(std::move(step));
}

void GameLifecycle::Run(Moment moment) {
    // A copy: a step may register another without disturbing this walk.
    const std::vector<Step> steps = registry().steps[static_cast<size_t>(moment)];
    for (const Step& step : steps) {
        try {
            step();
        } catch (const std::exception& e) {
            Zemble::Debug::LogException(e, "[GameLifecycle]");
        }
    }
}

void GameLifecycle::SetStartGate(StartGate gate) { registry().gate = std::move(gate); }
const GameLifecycle::StartGate& GameLifecycle::startGate() { return registry().gate; }

void GameLifecycle::SetFacts(Facts facts) { registry().facts = std::move(facts); }
const GameLifecycle::Facts& GameLifecycle::facts() { return registry().facts; }
std::string GameLifecycle::ChannelId() { return Ask(facts().channelId, "channel id"); }
std::string GameLifecycle::InitUrl() { return Ask(facts().initUrl, "init address"); }
std::string GameLifecycle::InitData() { return Ask(facts().initData, "init data"); }
std::string GameLifecycle::DeviceId() { return Ask(facts().deviceId, "device id"); }
bool GameLifecycle::OutputLog() { return Ask(facts().outputLog, "output-log switch"); }

void GameLifecycle::Reset() { registry() = Registry{}; }
