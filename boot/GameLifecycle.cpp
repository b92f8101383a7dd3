#include "boot/GameLifecycle.h"

#include <array>
#include <exception>

#include "platform/engine/base/Debug.h"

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

template <class R>
R Ask(const std::function<R()>& fn) {
    return fn ? fn() : R{};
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
std::string GameLifecycle::ChannelId() { return Ask(facts().channelId); }
std::string GameLifecycle::InitUrl() { return Ask(facts().initUrl); }
std::string GameLifecycle::InitData() { return Ask(facts().initData); }
std::string GameLifecycle::DeviceId() { return Ask(facts().deviceId); }
bool GameLifecycle::OutputLog() { return Ask(facts().outputLog); }

void GameLifecycle::Reset() { registry() = Registry{}; }
