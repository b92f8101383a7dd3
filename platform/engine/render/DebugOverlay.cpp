/*
 * Keeps one process-wide, ordered list of component callbacks and runs it on demand. Draw first
 * drops the entries whose component is gone, then walks a snapshot of the rest.
 */
#include "platform/engine/render/DebugOverlay.h"

#include <algorithm>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"

namespace Zemble {

std::vector<DebugOverlay::Entry>& DebugOverlay::Entries() {
    static std::vector<Entry>* entries = new std::vector<Entry>();  // lives for the process
    return *entries;
}

void DebugOverlay::Register(Component* owner, Callback callback) {
    if (!owner || !callback) return;
    auto& entries = Entries();
    // Replacing in place keeps the component's position in the drawing order.
    for (Entry& e : entries)
        if (e.owner.get() == owner) {
            e.callback = std::move(callback);
            return;
        }
    entries.push_back({Ref<Component>(owner), std::move(callback)});
}

void DebugOverlay::Unregister(Component* owner) {
    // Also sweeps out entries whose owner has died, so a null owner still prunes the list.
    std::erase_if(Entries(), [owner](const Entry& e) { return !e.owner || e.owner.get() == owner; });
}

void DebugOverlay::Draw(GameObject* selected) {
    auto& entries = Entries();
    std::erase_if(entries, [](const Entry& e) { return !e.owner; });
    // A copy: a callback may register or unregister.
    const std::vector<Entry> running = entries;
    // The owner is checked again because an earlier callback may have destroyed it. A component
    // unregistered during this pass still gets its call from the copy.
    for (const Entry& e : running)
        if (Component* c = e.owner.get()) e.callback(selected && c->gameObject() == selected);
}

std::size_t DebugOverlay::count() { return Entries().size(); }

void DebugOverlay::Reset() { Entries().clear(); }

} // namespace Zemble
