/*
 * Holds posted jobs in one shared queue and drains it from a frame-start hook that Post installs
 * once per engine generation.
 */
#include "platform/engine/core/NextFrameQueue.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/base/Errors.h"

#include <deque>

namespace Zemble {

namespace {

std::deque<std::function<void()>>& Jobs() {
    static std::deque<std::function<void()>> jobs;
    return jobs;
}

void RunJobs() {
    // Jobs posted while these run wait for the frame after.
    std::deque<std::function<void()>> jobs;
    jobs.swap(Jobs());
    for (auto& job : jobs) {
        try {
            job();
        } catch (const Exception& e) {
            Debug::LogException(e);
        }
    }
}

} // namespace

// The caller keeps `generation` between calls, one variable per hook; a match means the hook is
// already registered with this engine.
void NextFrameQueue::EnsureFrameStartHook(int& generation, void (*hook)()) {
    if (generation == Engine::Generation()) return;
    generation = Engine::Generation();
    Engine::AddFrameHook(FramePhase::FrameStart, hook);
}

void NextFrameQueue::Post(std::function<void()> job) {
    static int generation = -1;
    // Must come before the next call, which updates generation and would hide that the queued jobs
    // belong to an earlier engine.
    if (generation != Engine::Generation()) Jobs().clear();
    EnsureFrameStartHook(generation, RunJobs);
    Jobs().push_back(std::move(job));
}

} // namespace Zemble
