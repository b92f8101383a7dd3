/*
 * Keeps the components that take part in frames and calls their script callbacks. Join puts a
 * component that has not started on the start queue; RunStarts calls Start and joins it again,
 * which then adds it to the lists for the callbacks its type has. The per-frame Run methods walk
 * those lists in place, while Notify goes through a snapshot. Components store their own index for
 * each list, so Leave needs no search.
 */
#include "platform/engine/core/FrameLists.h"

#include <deque>
#include <vector>

#include "platform/engine/base/Debug.h"

namespace Zemble {

namespace {

using SlotOf = int& (*)(ScriptBehaviour*);

// Holds the components themselves so a walk touches each one once; the component keeps its
// index for removal.
class List {
public:
    explicit List(SlotOf slot) : slot_(slot) {}
    // A negative slot means not listed, so adding a component twice has no effect. One that leaves
    // and returns goes to the end.
    void Add(ScriptBehaviour* b) {
        if (slot_(b) >= 0) return;
        slot_(b) = static_cast<int>(items_.size());
        items_.push_back(b);
    }
    // Nulling the entry keeps the other components' indexes valid, also for a walk in progress:
    // removing B from A, B, C leaves A, null, C.
    void Remove(ScriptBehaviour* b) {
        int slot = slot_(b);
        if (slot < 0) return;
        items_[slot] = nullptr;
        slot_(b) = -1;
        ++holes_;
    }
    // Calls fn on each listed component; components added during the walk are reached too.
    template <class Fn>
    void Walk(Fn&& fn) {
        ++walking_;
        // Indexed, with size() read again each time, because a callback may append and make the
        // vector reallocate.
        for (std::size_t i = 0; i < items_.size(); ++i) {
            ScriptBehaviour* b = items_[i];
            if (b) fn(b);
        }
        --walking_;
        // Walks can nest. Only the outermost one compacts, since moving entries under an outer
        // loop would make it skip components.
        if (walking_ == 0 && holes_ > 0) Compact();
    }
    // Returns Refs, so a component destroyed after the snapshot was taken reads as null instead of
    // dangling.
    std::vector<Ref<ScriptBehaviour>> Snapshot() const {
        std::vector<Ref<ScriptBehaviour>> out;
        out.reserve(items_.size());
        for (auto* b : items_)
            if (b) out.emplace_back(b);
        return out;
    }
    // walking_ is left alone: a walk in progress finds the list empty, ends and takes off its own
    // count.
    void Clear() {
        for (auto* b : items_)
            if (b) slot_(b) = -1;
        items_.clear();
        holes_ = 0;
    }

private:
    // Closes holes in place and keeps the order: A, null, C becomes A, C, and C's stored slot goes
    // from 2 to 1.
    void Compact() {
        std::size_t out = 0;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (!items_[i]) continue;
            slot_(items_[i]) = static_cast<int>(out);
            items_[out++] = items_[i];
        }
        items_.resize(out);
        holes_ = 0;
    }
    SlotOf slot_;
    std::vector<ScriptBehaviour*> items_;
    std::size_t holes_ = 0;
    int walking_ = 0;
};

struct Lists {
    List update{&FrameLists::UpdateSlot};
    List fixedUpdate{&FrameLists::FixedUpdateSlot};
    List lateUpdate{&FrameLists::LateUpdateSlot};
    List gui{&FrameLists::GuiSlot};
    List notify{&FrameLists::NotifySlot};
    std::deque<Ref<ScriptBehaviour>> starts;
};


Lists& lists() {
    static Lists& l = *new Lists;  // outlives objects left at exit
    return l;
}

} // namespace

int& FrameLists::UpdateSlot(ScriptBehaviour* b) { return b->slots_.update; }
int& FrameLists::FixedUpdateSlot(ScriptBehaviour* b) { return b->slots_.fixedUpdate; }
int& FrameLists::LateUpdateSlot(ScriptBehaviour* b) { return b->slots_.lateUpdate; }
int& FrameLists::GuiSlot(ScriptBehaviour* b) { return b->slots_.gui; }
int& FrameLists::NotifySlot(ScriptBehaviour* b) { return b->slots_.notify; }

void FrameLists::Join(ScriptBehaviour* b) {
    // Notices also reach components that have not started. The second Join, after Start, changes
    // nothing here.
    lists().notify.Add(b);
    // Per-frame lists take a component once it has started, so walks need no start check.
    if (!b->started_) {
        QueueStart(b);
        return;
    }
    const ComponentType& type = b->GetType();
    if (type.hasUpdate) lists().update.Add(b);
    if (type.hasFixedUpdate) lists().fixedUpdate.Add(b);
    if (type.hasLateUpdate) lists().lateUpdate.Add(b);
    if (type.hasOnGUI) lists().gui.Add(b);
}

// The start queue is not searched; RunStarts drops an entry whose component is no longer live.
void FrameLists::Leave(ScriptBehaviour* b) {
    lists().update.Remove(b);
    lists().fixedUpdate.Remove(b);
    lists().lateUpdate.Remove(b);
    lists().gui.Remove(b);
    lists().notify.Remove(b);
}

void FrameLists::QueueStart(ScriptBehaviour* b) {
    // The flag keeps a component from being queued twice, so one that leaves and rejoins before
    // the pass keeps its place.
    if (b->started_ || b->startQueued_) return;
    b->startQueued_ = true;
    lists().starts.emplace_back(b);
}

void FrameLists::RunStarts() {
    auto& starts = lists().starts;
    // Components made live by a Start also start in this pass.
    while (!starts.empty()) {
        Ref<ScriptBehaviour> ref = std::move(starts.front());
        starts.pop_front();
        ScriptBehaviour* b = ref.get();
        if (!b) continue;
        b->startQueued_ = false;
        if (b->started_ || !b->live()) continue;
        // Set before the call, so Start is not run again if it throws or if the component rejoins
        // from inside it.
        b->started_ = true;
        try {
            b->Start();
        } catch (const std::exception& e) {
            Debug::LogException(e, b);
        }
        // Start may have destroyed or disabled the component, so the Ref is tested before b is
        // used. A Start that threw still joins.
        if (ref && b->live()) Join(b);
    }
}

void FrameLists::RunUpdate() {
    lists().update.Walk([](ScriptBehaviour* b) {
        try {
            b->Update();
        } catch (const std::exception& e) {
            Debug::LogException(e, b);
        }
    });
}

void FrameLists::RunFixedUpdate() {
    lists().fixedUpdate.Walk([](ScriptBehaviour* b) {
        try {
            b->FixedUpdate();
        } catch (const std::exception& e) {
            Debug::LogException(e, b);
        }
    });
}

void FrameLists::RunLateUpdate() {
    lists().lateUpdate.Walk([](ScriptBehaviour* b) {
        try {
            b->LateUpdate();
        } catch (const std::exception& e) {
            Debug::LogException(e, b);
        }
    });
}

void FrameLists::RunOnGUI() {
    lists().gui.Walk([](ScriptBehaviour* b) {
        try {
            b->OnGUI();
        } catch (const std::exception& e) {
            Debug::LogException(e, b);
        }
    });
}

void FrameLists::Notify(Notice notice, bool value) {
    // Liveness is checked just before each call, because an earlier callback may have disabled or
    // destroyed a later component. Those that join during the loop are not called.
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
    lists().fixedUpdate.Clear();
    lists().lateUpdate.Clear();
    lists().gui.Clear();
    lists().notify.Clear();
    // Surviving components must lose the flag, or QueueStart would refuse them from then on.
    for (auto& r : lists().starts)
        if (auto* b = r.get()) b->startQueued_ = false;
    lists().starts.clear();
}

} // namespace Zemble
