/*
 * Keeps one list of graphics per canvas in a process-wide map, in registration order and without
 * duplicates. Registering creates a list on demand, and removal drops it once empty, so a canvas
 * without graphics has no entry and is answered with a shared empty list.
 */
#include "platform/ui/GraphicRegistry.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace Zemble::UI {

std::unordered_map<Ref<Canvas>, std::vector<Graphic*>>& GraphicRegistry::lists() {
    // Never destroyed: graphics may still leave it while the program exits.
    static auto* map = new std::unordered_map<Ref<Canvas>, std::vector<Graphic*>>();
    return *map;
}

Ref<Canvas> GraphicRegistry::Key(const Canvas* canvas) { return Ref<Canvas>(const_cast<Canvas*>(canvas)); }

void GraphicRegistry::RegisterGraphicForCanvas(Canvas* canvas, Graphic* graphic) {
    if (!canvas || !graphic) return;
    auto& list = lists()[Key(canvas)];
    if (std::find(list.begin(), list.end(), graphic) == list.end()) list.push_back(graphic);
}

void GraphicRegistry::UnregisterGraphicForCanvas(Canvas* canvas, Graphic* graphic) {
    if (!canvas) return;
    auto it = lists().find(Key(canvas));
    if (it == lists().end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), graphic), list.end());
    if (list.empty()) lists().erase(it);
}

void GraphicRegistry::Unregister(Graphic* graphic) {
    // The graphic's canvas is not known here, so the whole map is walked; erase hands back the
    // next entry, which is why the loop header does not advance.
    for (auto it = lists().begin(); it != lists().end();) {
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), graphic), list.end());
        // A destroyed canvas's list goes too: its graphics have moved or gone with it.
        it = list.empty() || !it->first ? lists().erase(it) : std::next(it);
    }
}

// The result refers to the live list, so registering or unregistering while iterating it can
// invalidate the iterators.
const std::vector<Graphic*>& GraphicRegistry::GetGraphicsForCanvas(const Canvas* canvas) {
    static const std::vector<Graphic*> none;
    if (!canvas) return none;
    auto it = lists().find(Key(canvas));
    return it == lists().end() ? none : it->second;
}

} // namespace Zemble::UI
