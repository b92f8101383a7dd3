#include "platform/ui/LayoutRebuilder.h"

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/CanvasUpdateRegistry.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace Zemble::UI {

namespace {

// The queued rebuilders by root, so a root is queued once however often it is marked.
std::map<Ref<RectTransform>, std::unique_ptr<LayoutRebuilder>>& Queued() {
    // Never destroyed: a queued rebuilder leaves the update queues when deleted, and those may
    // be gone already while the program exits.
    static auto* map = new std::map<Ref<RectTransform>, std::unique_ptr<LayoutRebuilder>>();
    return *map;
}

bool ValidController(const RectTransform* rect) { return LayoutUtility::HasEnabled<ILayoutController>(rect); }

// The parent as a rectangle, or null.
RectTransform* RectParent(const Transform* t) { return RectTransform::Of(t->parent()); }

// The parts met on the way down, kept until their rectangle's turn. One buffer for every
// rebuild on the thread: each call appends its own and cuts back to where it began when it
// leaves, so a rebuild run from inside an action leaves the caller's entries in place.
template <class T>
std::vector<T>& Parts() {
    thread_local std::vector<T> parts;
    return parts;
}

template <class T>
struct CutBack {
    std::vector<T>& parts;
    const std::size_t begin = parts.size();
    ~CutBack() { parts.resize(begin); }
};

// Children before parents: a parent's sizes come from its children's.
template <class F>
void PerformLayoutCalculation(RectTransform* rect, F& action) {
    if (!rect || !rect->gameObject()) return;
    std::vector<ILayoutElement*>& parts = Parts<ILayoutElement*>();
    CutBack<ILayoutElement*> scope{parts};
    LayoutUtility::ForEachEnabled<ILayoutElement>(rect, [&](ILayoutElement* e) { parts.push_back(e); });
    const std::size_t end = parts.size();
    // Without elements (or a group) here, the subtree is not part of this layout; any
    // layout deeper down has its own root.
    if (end == scope.begin && !LayoutUtility::HasAny<ILayoutGroup>(rect)) return;
    for (int i = 0; i < rect->childCount(); ++i) PerformLayoutCalculation(RectTransform::Of(rect->GetChild(i)), action);
    // By index: an action may run another rebuild, which appends to the same buffer.
    for (std::size_t i = scope.begin; i < end; ++i) action(parts[i]);
}

struct Controller {
    ILayoutController* controller;
    bool self;
};

// Parents before children: children are placed in their parents' final rectangles.
template <class F>
void PerformLayoutControl(RectTransform* rect, F& action) {
    if (!rect || !rect->gameObject()) return;
    std::vector<Controller>& parts = Parts<Controller>();
    CutBack<Controller> scope{parts};
    LayoutUtility::ForEachEnabled<ILayoutController>(rect, [&](ILayoutController* controller, Component* c) {
        parts.push_back({controller, LayoutUtility::As<ILayoutSelfController>(c) != nullptr});
    });
    const std::size_t end = parts.size();
    if (end == scope.begin) return;
    for (std::size_t i = scope.begin; i < end; ++i)
        if (parts[i].self) action(parts[i].controller);
    for (std::size_t i = scope.begin; i < end; ++i)
        if (!parts[i].self) action(parts[i].controller);
    for (int i = 0; i < rect->childCount(); ++i) PerformLayoutControl(RectTransform::Of(rect->GetChild(i)), action);
}

} // namespace

LayoutRebuilder::LayoutRebuilder(RectTransform* root) : root_(root) {}
LayoutRebuilder::~LayoutRebuilder() = default;

RectTransform* LayoutRebuilder::transform() const { return root_.get(); }
Transform* LayoutRebuilder::GetTransform() const { return root_.get(); }
bool LayoutRebuilder::IsDestroyed() const { return !root_; }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->gameObject() || !rect->IsAlive()) return;
    RectTransform* layoutRoot = rect;
    for (RectTransform* parent = RectParent(rect); parent; parent = RectParent(parent)) {
        if (!LayoutUtility::HasEnabled<ILayoutGroup>(parent)) break;
        layoutRoot = parent;
    }
    // A rectangle that is its own root only needs a rebuild when something lays it out.
    if (layoutRoot == rect && !ValidController(layoutRoot)) return;
    MarkLayoutRootForRebuild(layoutRoot);
}

void LayoutRebuilder::MarkLayoutRootForRebuild(RectTransform* controller) {
    auto& queued = Queued();
    // Roots that died while queued are dropped when their queue entry is done; here only
    // those no longer queued.
    Ref<RectTransform> key(controller);
    if (queued.count(key)) return;
    auto rebuilder = std::make_unique<LayoutRebuilder>(controller);
    if (CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(rebuilder.get())) queued[key] = std::move(rebuilder);
}

void LayoutRebuilder::LayoutComplete() {
    // Erasing deletes this rebuilder: nothing may follow.
    auto& queued = Queued();
    for (auto it = queued.begin(); it != queued.end(); ++it)
        if (it->second.get() == this) {
            queued.erase(it);
            return;
        }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (!layoutRoot) return;
    LayoutRebuilder rebuilder(layoutRoot);
    rebuilder.Rebuild(CanvasUpdate::Layout);
}

void LayoutRebuilder::Rebuild(CanvasUpdate executing) {
    if (executing != CanvasUpdate::Layout) return;
    RectTransform* root = root_.get();
    if (!root) return;
    auto horizontalInput = [](ILayoutElement* e) { e->CalculateLayoutInputHorizontal(); };
    auto horizontalPlace = [](ILayoutController* c) { c->SetLayoutHorizontal(); };
    auto verticalInput = [](ILayoutElement* e) { e->CalculateLayoutInputVertical(); };
    auto verticalPlace = [](ILayoutController* c) { c->SetLayoutVertical(); };
    PerformLayoutCalculation(root, horizontalInput);
    PerformLayoutControl(root, horizontalPlace);
    PerformLayoutCalculation(root, verticalInput);
    PerformLayoutControl(root, verticalPlace);
}

} // namespace Zemble::UI
