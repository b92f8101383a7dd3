/*
 * Keeps the script components that take part in each frame and calls their Start, Update,
 * LateUpdate, OnGUI and application notices. Join files a component in the lists its type asks for
 * and Leave takes it out, while QueueStart feeds a separate queue that RunStarts drains. RunStarts
 * sets started_, and the three per-frame passes skip a component until that is set. The lists are
 * one shared static without a lock. A std::exception from a component's callback is logged, and
 * the pass goes on with the next component.
 */
#include "platform/engine/FrameLists.h"

#include <deque>
#include <vector>

#include "platform/engine/Debug.h"

namespace Zemble {

namespace {

using Slots = ScriptBehaviour::FrameSlots;

// A list in joining order with constant-time removal. Each component stores its own index in the
// field slot_ points to, and a negative index means not listed. For a listed s, items_[s->*slot_]
// == s must hold, so code that moves an entry has to rewrite its index.
class List {
public:
    explicit List(int Slots::*slot) : slot_(slot) {}
    void Add(Slots* s) {
        // A second Add is ignored, so a component is not called twice in a pass.
        if (s->*slot_ >= 0) return;
        s->*slot_ = static_cast<int>(items_.size());
        items_.push_back(s);
    }
    void Remove(Slots* s) {
        int slot = s->*slot_;
        if (slot < 0) return;
        // The entry is nulled, not erased, so the indices of the others and of a running Walk stay
        // right.
        items_[slot] = nullptr;
        s->*slot_ = -1;
        ++holes_;
    }
    // Calls fn on each listed component; components added during the walk are reached too.
    template <class Fn>
    void Walk(Fn&& fn) {
        ++walking_;
        // Indexes and rereads size() at each step, because fn may add entries and reallocate the
        // vector, which would break iterators.
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Slots* s = items_[i];
            if (s) fn(s->owner);
        }
        --walking_;
        // Only the outermost walk compacts; doing it in a nested one would shift entries under the
        // outer index and make it skip some.
        if (walking_ == 0 && holes_ > 0) Compact();
    }
    // Holds Refs instead of raw slots, so the caller can check each component again after earlier
    // callbacks have run.
    std::vector<Ref<ScriptBehaviour>> Snapshot() const {
        std::vector<Ref<ScriptBehaviour>> out;
        out.reserve(items_.size());
        for (auto* s : items_)
            if (s) out.emplace_back(s->owner);
        return out;
    }
    void Clear() {
        // Resets the stored indices too, or a later Add would take these components for listed and
        // ignore them.
        for (auto* s : items_)
            if (s) s->*slot_ = -1;
        items_.clear();
        holes_ = 0;
    }

private:
    // Closes the holes and keeps the order: [A, null, C] becomes [A, C], and C's stored index goes
    // from 2 to 1.
    void Compact() {
        std::size_t out = 0;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (!items_[i]) continue;
            items_[i]->*slot_ = static_cast<int>(out);
            items_[out++] = items_[i];
        }
        items_.resize(out);
        holes_ = 0;
    }
    int Slots::*slot_;
    std::vector<Slots*> items_;
    std::size_t holes_ = 0;
    int walking_ = 0;
};

struct Lists {
    List update{&Slots::update};
    List lateUpdate{&Slots::lateUpdate};
    List gui{&Slots::gui};
    List notify{&Slots::notify};
    std::deque<Ref<ScriptBehaviour>> starts;
};


Lists& lists() {
    static Lists l;
    return l;
}

} // namespace

// The type's flags pick the lists, but every joined component receives notices.
void FrameLists::Join(ScriptBehaviour* b) {
    const ComponentType& type = b->GetType();
    if (type.hasUpdate) lists().update.Add(&b->slots_);
    if (type.hasLateUpdate) lists().lateUpdate.Add(&b->slots_);
    if (type.hasOnGUI) lists().gui.Add(&b->slots_);
    lists().notify.Add(&b->slots_);
}

// Needs no type flags, since Remove ignores a list the component is not in. A queued start stays
// queued; RunStarts drops it if the component is not live by then.
void FrameLists::Leave(ScriptBehaviour* b) {
    lists().update.Remove(&b->slots_);
    lists().lateUpdate.Remove(&b->slots_);
    lists().gui.Remove(&b->slots_);
    lists().notify.Remove(&b->slots_);
}

void FrameLists::QueueStart(ScriptBehaviour* b) {
    if (b->started_ || b->startQueued_) return;
    b->startQueued_ = true;
    lists().starts.emplace_back(b);
}

void FrameLists::RunStarts() {
    auto& starts = lists().starts;
    // Components made live by a Start also start in this pass.
    while (!starts.empty()) {
        // Taken off the queue before Start runs, because Start may queue more components.
        Ref<ScriptBehaviour> ref = std::move(starts.front());
        starts.pop_front();
        ScriptBehaviour* b = ref.get();
        if (!b) continue;
        // Cleared before the checks below, so a component skipped for not being live can be queued
        // again later.
        b->startQueued_ = false;
        if (b->started_ || !b->live()) continue;
        // Set before the call, so a Start that throws is not repeated and the component still gets
        // its updates.
        b->started_ = true;
        try {
            b->Start();
        } catch (const std::exception& e) {
            Debug::LogException(e, b);
        }
    }
}

void FrameLists::RunUpdate() {
    lists().update.Walk([](ScriptBehaviour* b) {
        if (!b->started_) return;
        try {
            b->Update();
        } catch (const std::exception& e) {
            Debug::LogException(e, b);
        }
    });
}

void FrameLists::RunLateUpdate() {
    lists().lateUpdate.Walk([](ScriptBehaviour* b) {
        if (!b->started_) return;
        try {
            b->LateUpdate();
        } catch (const std::exception& e) {
            Debug::LogException(e, b);
        }
    });
}

void FrameLists::RunOnGUI() {
    lists().gui.Walk([](ScriptBehaviour* b) {
        if (!b->started_) return;
        try {
            b->OnGUI();
        } catch (const std::exception& e) {
            Debug::LogException(e, b);
        }
    });
}

void FrameLists::Notify(Notice notice, bool value) {
    // Walks a snapshot: components that join during the notice do not get it, and those destroyed
    // or no longer live by their turn are skipped.
    for (auto& ref : lists().notify.Snapshot()) {
        ScriptBehaviour* b = ref.get();
        if (!b || !b->live()) continue;
        try {
            switch (notice) {
            case Notice::Focus: b->OnApplicationFocus(value); break;
            case Notice::Pause: b->OnApplicationPause(value); break;
            case Notice::LowMemory: b->OnLowMemory(); break;
            case Notice::Quit: b->OnApplicationQuit(); break;
            }
        } catch (const std::exception& e) {
            Debug::LogException(e, b);
        }
    }
}

void FrameLists::Reset() {
    lists().update.Clear();
    lists().lateUpdate.Clear();
    lists().gui.Clear();
    lists().notify.Clear();
    // Clears the queued mark of waiting components, since QueueStart would otherwise refuse them
    // from now on.
    for (auto& r : lists().starts)
        if (auto* b = r.get()) b->startQueued_ = false;
    lists().starts.clear();
}

} // namespace Zemble
