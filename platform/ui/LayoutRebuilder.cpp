#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/CanvasUpdateRegistry.h"
#include "platform/ui/ILayoutElement.h"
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

template <class T>
std::vector<T*> Enabled(const RectTransform* rect) {
    std::vector<T*> out = rect->gameObject()->GetComponents<T>();
    std::erase_if(out, [](T* c) {
        auto* b = dynamic_cast<Behaviour*>(c);
        return b && !b->isActiveAndEnabled();
    });
    return out;
}

// Whether components of a class implement (or are) T, worked out once per class: a cast that
// fails walks the whole class hierarchy, and marking a layout (every text change) asks it of
// each component of the object and of its parents.
template <class T>
T* AsLayoutPart(Component* c) {
    // The few classes met most recently answer without the map.
    struct Recent {
        const std::type_info* type = nullptr;
        bool implements = false;
    };
    thread_local std::array<Recent, 64> recent;
    const std::type_info* type = &typeid(*c);
    // Class descriptors lie a few dozen bytes apart: the address is mixed so that neighbours
    // do not share a slot.
    const std::uint64_t mixed = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
    Recent& slot = recent[static_cast<std::size_t>(mixed >> 58)];
    if (slot.type != type) {
        // Declared here: its first-use check stays off the path of a class met recently.
        thread_local std::unordered_map<const std::type_info*, bool> implements;
        auto it = implements.find(type);
        if (it == implements.end()) it = implements.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
        slot = Recent{type, it->second};
    }
    if (!slot.implements) return nullptr;
    // A component class (no interface to cross to) is a plain downcast once the class is known.
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);
}

// Enabled<T>(rect) is not empty, without building the list.
template <class T>
bool HasEnabled(const RectTransform* rect) {
    return rect->gameObject()->AnyComponent([](Component* c) {
        if (!AsLayoutPart<T>(c)) return false;
        auto* b = dynamic_cast<Behaviour*>(c);
        return !b || b->isActiveAndEnabled();
    });
}

bool ValidController(const RectTransform* rect) { return HasEnabled<ILayoutController>(rect); }

// The parent as a rectangle, or null.
RectTransform* RectParent(const Transform* t) { return RectTransform::Of(t->parent()); }

// Children before parents: a parent's sizes come from its children's.
void PerformLayoutCalculation(RectTransform* rect, const std::function<void(ILayoutElement*)>& action) {
    if (!rect || !rect->gameObject()) return;
    std::vector<ILayoutElement*> elements = Enabled<ILayoutElement>(rect);
    // Without elements (or a group) here, the subtree is not part of this layout; any
    // layout deeper down has its own root.
    if (elements.empty() && !rect->gameObject()->GetComponent<ILayoutGroup>()) return;
    for (int i = 0; i < rect->childCount(); ++i) PerformLayoutCalculation(dynamic_cast<RectTransform*>(rect->GetChild(i)), action);
    for (ILayoutElement* e : elements) action(e);
}

// Parents before children: children are placed in their parents' final rectangles.
void PerformLayoutControl(RectTransform* rect, const std::function<void(ILayoutController*)>& action) {
    if (!rect || !rect->gameObject()) return;
    std::vector<ILayoutController*> controllers = Enabled<ILayoutController>(rect);
    if (controllers.empty()) return;
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c)) action(c);
    for (ILayoutController* c : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(c)) action(c);
    for (int i = 0; i < rect->childCount(); ++i) PerformLayoutControl(dynamic_cast<RectTransform*>(rect->GetChild(i)), action);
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
        if (!HasEnabled<ILayoutGroup>(parent)) break;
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
    PerformLayoutCalculation(root, [](ILayoutElement* e) { e->CalculateLayoutInputHorizontal(); });
    PerformLayoutControl(root, [](ILayoutController* c) { c->SetLayoutHorizontal(); });
    PerformLayoutCalculation(root, [](ILayoutElement* e) { e->CalculateLayoutInputVertical(); });
    PerformLayoutControl(root, [](ILayoutController* c) { c->SetLayoutVertical(); });
}

} // namespace Zemble::UI
