/*
 * Drives started routines from their first step to their end. A start puts the state in one
 * process-wide list and runs it at once; from then on each pass asks every waiting routine whether
 * its wait is over and advances those that are ready. A state holds a stack of coroutines, and the
 * innermost one, at the back, is the one that runs. Every way of ending a routine takes it off the
 * list and destroys its frames, and handles then see it as not running.
 */
#include "platform/engine/core/CoroutineRunner.h"

#include <algorithm>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Time.h"

namespace Zemble {

namespace {

struct Runner {
    std::vector<std::shared_ptr<CoroutineState>> all;
    std::uint64_t serial = 0;
};
Runner& runner() {
    static Runner& r = *new Runner;  // outlives objects left at exit
    return r;
}

// Ends a routine: its frames are destroyed innermost first (their locals go with them).
void Finish(const std::shared_ptr<CoroutineState>& s) {
    s->finished = true;
    s->wait = YieldInstruction();
    while (!s->stack.empty()) s->stack.pop_back();
    auto& all = runner().all;
    all.erase(std::remove(all.begin(), all.end(), s), all.end());
}

// Asks a predicate or custom wait; true when the routine may go on. A throwing test ends
// the routine (logged).
bool WaitOver(const std::shared_ptr<CoroutineState>& s, bool& failed) {
    failed = false;
    try {
        switch (s->wait.kind) {
        case YieldInstruction::Kind::Until: return !s->wait.predicate || s->wait.predicate();
        case YieldInstruction::Kind::While: return !s->wait.predicate || !s->wait.predicate();
        case YieldInstruction::Kind::Custom: return !s->wait.custom || !s->wait.custom->keepWaiting();
        default: return true;
        }
    } catch (const std::exception& e) {
        Debug::LogException(e, s->owner.get());
        failed = true;
        return false;
    }
}

bool Immediate(YieldInstruction::Kind kind) {
    return kind == YieldInstruction::Kind::Until || kind == YieldInstruction::Kind::While ||
           kind == YieldInstruction::Kind::Custom;
}

// Runs the routine until it has to wait, ends or fails. An error in a nested routine isn't handed
// to its parent: it ends the whole stack.
void Advance(const std::shared_ptr<CoroutineState>& s) {
    s->running = true;
    std::exception_ptr error;
    for (;;) {
        if (s->stopRequested || s->stack.empty()) break;
        // This copy keeps the coroutine object alive for the checks after Resume.
        std::shared_ptr<Coroutine> top = s->stack.back();
        top->Resume();
        if (top->promise().error) {
            error = top->promise().error;
            break;
        }
        if (s->stopRequested) break;
        if (top->done()) {
            s->stack.pop_back();
            continue;  // a finished nested routine resumes its parent at once
        }
        YieldInstruction y = std::move(top->promise().current);
        top->promise().current = YieldInstruction();
        if (y.kind == YieldInstruction::Kind::Nested) {
            // An empty or already finished nested routine is skipped, and the loop resumes the
            // parent straight away.
            if (y.nested && y.nested->valid() && !y.nested->done()) s->stack.push_back(std::move(y.nested));
            continue;
        }
        s->wait = std::move(y);
        s->yieldFrame = Time::frameCount();
        s->yieldSerial = ++runner().serial;
        // With game time at 10.0, a wait of 0.5 gives resumeAt 10.5; the first after-Update pass
        // of a later frame at or past that time resumes it.
        if (s->wait.kind == YieldInstruction::Kind::Seconds) s->resumeAt = Time::timeAsDouble() + s->wait.seconds;
        if (s->wait.kind == YieldInstruction::Kind::SecondsRealtime)
            s->resumeAt = Engine::RealtimeSinceStartup() + s->wait.seconds;
        if (Immediate(s->wait.kind)) {
            bool failed = false;
            bool over = WaitOver(s, failed);
            if (failed) {
                s->stopRequested = true;
                break;
            }
            if (over) continue;
        }
        break;
    }
    s->running = false;
    // Clean up before the rethrow below, so the routine is already off the list if the exception
    // leaves this function.
    if (error || s->stopRequested || s->stack.empty()) Finish(s);
    if (error) {
        // Host errors are logged; anything else (a Lua error) keeps unwinding.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Debug::LogException(e, s->owner.get());
        }
    }
}

bool Ready(const std::shared_ptr<CoroutineState>& s, bool endOfFrame, bool& failed) {
    failed = false;
    using K = YieldInstruction::Kind;
    const YieldInstruction& w = s->wait;
    // A wait yielded in frame 120 gets true here from frame 121 on, so even a wait of zero seconds
    // lasts until the next frame. Async and started waits don't look at it and can end in the same
    // frame.
    bool laterFrame = s->yieldFrame < Time::frameCount();
    switch (w.kind) {
    case K::EndOfFrame: return endOfFrame;
    case K::Async: return !w.async || w.async->isDone();
    case K::Started: return !w.started.isRunning();
    case K::None:
    case K::Nested:
    case K::NextFrame: return !endOfFrame && laterFrame;
    case K::Seconds: return !endOfFrame && laterFrame && Time::timeAsDouble() >= s->resumeAt;
    case K::SecondsRealtime: return !endOfFrame && laterFrame && Engine::RealtimeSinceStartup() >= s->resumeAt;
    case K::Until:
    case K::While:
    case K::Custom: return !endOfFrame && laterFrame && WaitOver(s, failed);
    }
    return false;
}

} // namespace

bool CoroutineHandle::isRunning() const { return state_ && !state_->finished; }

CoroutineHandle CoroutineRunner::Start(ScriptBehaviour* owner, Coroutine routine) {
    if (!routine.valid() || routine.done()) return CoroutineHandle();
    auto s = std::make_shared<CoroutineState>();
    s->owner = Ref<ScriptBehaviour>(owner);
    s->stack.push_back(std::make_shared<Coroutine>(std::move(routine)));
    // Listed before its first step, so a StopAll made inside that step finds it. If that step also
    // ends the routine, the returned handle is valid but not running.
    runner().all.push_back(s);
    Advance(s);
    return CoroutineHandle(s);
}

void CoroutineRunner::Stop(const CoroutineHandle& handle) {
    const auto& s = handle.state();
    if (!s || s->finished) return;
    if (s->running) {
        s->stopRequested = true;  // ended when its current step returns
        return;
    }
    Finish(s);
}

void CoroutineRunner::StopAll(const ScriptBehaviour* owner) {
    // Collected first because Stop can erase from the list being walked.
    std::vector<std::shared_ptr<CoroutineState>> mine;
    for (auto& s : runner().all)
        if (s->owner.life() && s->owner.life()->object == owner) mine.push_back(s);
    for (auto& s : mine) Stop(CoroutineHandle(s));
}

void CoroutineRunner::RunPass(bool endOfFrame) {
    auto& r = runner();
    if (r.all.empty()) return;
    std::uint64_t passSerial = r.serial;
    // Walk a copy: advancing a routine can start others or end some, which changes the list. Those
    // started during the pass aren't in the copy, and those ended meanwhile are skipped by their
    // finished flag.
    auto snapshot = r.all;
    for (auto& s : snapshot) {
        if (s->finished || s->running) continue;
        if (!s->owner) {
            Finish(s);
            continue;
        }
        if (s->yieldSerial > passSerial) continue;  // yielded during this pass
        bool failed = false;
        bool ready = Ready(s, endOfFrame, failed);
        if (failed) {
            Finish(s);
            continue;
        }
        if (ready) Advance(s);
    }
}

void CoroutineRunner::Reset() {
    // The list is emptied before any frame is destroyed, so destructors that touch the runner
    // don't disturb this loop.
    auto all = std::move(runner().all);
    runner().all.clear();
    for (auto& s : all) {
        s->finished = true;
        while (!s->stack.empty()) s->stack.pop_back();
    }
}

std::size_t CoroutineRunner::RunningCount() { return runner().all.size(); }

} // namespace Zemble
