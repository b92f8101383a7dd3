#include "platform/ui/GraphicRegistry.h"

#include <algorithm>

namespace Zemble::UI {

std::unordered_map<const Canvas*, std::vector<Graphic*>>& GraphicRegistry::lists() {
    // Never destroyed: graphics may still leave it while the program exits.
    static auto* map = new std::unordered_map<const Canvas*, std::vector<Graphic*>>();
    return *map;
}

void GraphicRegistry::RegisterGraphicForCanvas(Canvas* canvas, Graphic* graphic) {
    if (!canvas || !graphic) return;
    auto& list = lists()[canvas];
    if (std::find(list.begin(), list.end(), graphic) == list.end()) list.push_back(graphic);
}

void GraphicRegistry::UnregisterGraphicForCanvas(Canvas* canvas, Graphic* graphic) {
    auto it = lists().find(canvas);
    if (it == lists().end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), graphic), list.end());
    if (list.empty()) lists().erase(it);
}

void GraphicRegistry::Unregister(Graphic* graphic) {
    for (auto it = lists().begin(); it != lists().end();) {
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), graphic), list.end());
        it = list.empty() ? lists().erase(it) : std::next(it);
    }
}

const std::vector<Graphic*>& GraphicRegistry::GetGraphicsForCanvas(const Canvas* canvas) {
    static const std::vector<Graphic*> none;
    auto it = lists().find(canvas);
    return it == lists().end() ? none : it->second;
}

} // namespace Zemble::UI
