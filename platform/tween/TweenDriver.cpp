#include "platform/tween/TweenDriver.h"

#include <algorithm>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"

namespace Twine::Tweening {

TweenDriver::Running& TweenDriver::running() {
    static Running* r = new Running();  // lives for the process
    return *r;
}

std::shared_ptr<FloatTweenRunner> TweenDriver::Play(std::shared_ptr<FloatTweenRunner> tween) {
    if (!tween) return tween;
    Running& all = running();
    // An engine reset drops every hook: register again in the new world.
    if (all.hookedGeneration != Zemble::Engine::Generation()) {
        all.hookedGeneration = Zemble::Engine::Generation();
        all.list.clear();
        Zemble::Engine::AddFrameHook(Zemble::FramePhase::AfterUpdate, [] { Tick(); });
    }
    all.list.push_back(tween);
    return tween;
}

void TweenDriver::Kill(const std::shared_ptr<FloatTweenRunner>& tween) {
    Running& all = running();
    all.list.erase(std::remove(all.list.begin(), all.list.end(), tween), all.list.end());
    if (all.ticking) all.killed.push_back(tween);
}

size_t TweenDriver::RunningCount() { return running().list.size(); }

size_t TweenDriver::KillAll() {
    size_t killed = Tween::KillAll();
    Running& all = running();
    if (all.ticking) all.killed.insert(all.killed.end(), all.list.begin(), all.list.end());
    all.list.clear();
    return killed;
}

void TweenDriver::Tick() {
    // Taken out while the setters and completions run, which may start or kill tweens.
    std::vector<std::shared_ptr<FloatTweenRunner>> now = std::move(running().list);
    running().list.clear();
    running().ticking = true;
    const float dt = Zemble::Time::deltaTime();
    std::vector<std::shared_ptr<FloatTweenRunner>> kept;
    for (auto& t : now) {
        if (std::find(running().killed.begin(), running().killed.end(), t) != running().killed.end()) continue;
        t->Advance(dt);
        // Completed, or killed by itself or by a kill of all tweens: dropped.
        if (t->IsActive()) kept.push_back(std::move(t));
    }
    std::erase_if(kept, [](const auto& t) {
        return std::find(running().killed.begin(), running().killed.end(), t) != running().killed.end();
    });
    running().killed.clear();
    running().ticking = false;
    auto& list = running().list;
    list.insert(list.begin(), kept.begin(), kept.end());
}

} // namespace Twine::Tweening
