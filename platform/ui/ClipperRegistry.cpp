/*
 * Keeps registered clippers in order, each at most once, for CanvasUpdateRegistry to run between
 * the layout and graphic queues.
 */
#include "platform/ui/ClipperRegistry.h"

#include <algorithm>

namespace Zemble::UI {

namespace {
std::vector<IClipper*>& clippers() {
    static std::vector<IClipper*> list;
    return list;
}
} // namespace

IClipper::~IClipper() { ClipperRegistry::Unregister(this); }

void ClipperRegistry::Register(IClipper* clipper) {
    auto& list = clippers();
    if (clipper && std::find(list.begin(), list.end(), clipper) == list.end()) list.push_back(clipper);
}

void ClipperRegistry::Unregister(IClipper* clipper) {
    auto& list = clippers();
    list.erase(std::remove(list.begin(), list.end(), clipper), list.end());
}

void ClipperRegistry::Cull() {
    // Walks a copy because PerformClipping may change the registry; the lookup skips a clipper
    // that has left, whose pointer may dangle.
    auto list = clippers();
    for (IClipper* c : list)
        if (std::find(clippers().begin(), clippers().end(), c) != clippers().end()) c->PerformClipping();
}

} // namespace Zemble::UI
