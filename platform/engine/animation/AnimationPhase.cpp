/*
 * Calls each joined callback once per frame with the frame's deltaTime, in joining order. Join and
 * Leave edit one shared entry list, and P() hooks Run into the frame after Update the first time
 * it is used in each engine generation.
 */
#include "platform/engine/animation/AnimationPhase.h"

#include <algorithm>
#include <vector>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"

namespace Zemble {

namespace {

struct Entry {
    int handle;
    std::function<void(float)> tick;
};

struct Phase {
    std::vector<Entry> entries;
    // Starts at 1, which leaves 0 free for holders such as Animation to mean not joined.
    int nextHandle = 1;
    int generation = -1;
};

void Run();

Phase& P() {
    // Allocated and never deleted, so a Leave from a destructor during program exit still finds
    // it.
    static Phase& p = *new Phase;
    if (p.generation != Engine::Generation()) {
        p.generation = Engine::Generation();
        Engine::AddFrameHook(FramePhase::AfterUpdate, Run);
    }
    return p;
}

void Run() {
    float dt = Time::deltaTime();
    // Entries may come and go during the walk; each entry live at the start runs once.
    std::vector<int> handles;
    for (auto& e : P().entries) handles.push_back(e.handle);
    for (int h : handles) {
        auto& entries = P().entries;
        // Looked up again by handle, since an earlier callback may have removed this entry or
        // moved the vector.
        auto it = std::find_if(entries.begin(), entries.end(), [h](const Entry& e) { return e.handle == h; });
        if (it == entries.end()) continue;
        // Copied, because a callback that leaves during its own call would otherwise destroy the
        // function being run.
        auto tick = it->tick;
        try {
            tick(dt);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

} // namespace

int AnimationPhase::Join(std::function<void(float)> tick) {
    Phase& p = P();
    int handle = p.nextHandle++;
    p.entries.push_back({handle, std::move(tick)});
    return handle;
}

// A handle that is not listed removes nothing.
void AnimationPhase::Leave(int handle) {
    auto& e = P().entries;
    e.erase(std::remove_if(e.begin(), e.end(), [handle](const Entry& x) { return x.handle == handle; }), e.end());
}

} // namespace Zemble
