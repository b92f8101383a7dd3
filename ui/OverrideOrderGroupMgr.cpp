#include "ui/OverrideOrderGroupMgr.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/CanvasScaler.h"
#include "ui/GameUIServices.h"

namespace {

// The nearest object at or above start with a component T, inactive objects included.
template <class T>
T* NearestInParent(Zemble::GameObject* start) {
    for (Zemble::Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

} // namespace

void OverrideOrderGroupMgr::OnGameStartup() {
    if (frameListener && Takrel::Scheduler::HasFrameListener(frameListener)) return;
    frameListener = Takrel::Scheduler::AddFrameListener([this] { Update(); });
}

void OverrideOrderGroupMgr::OnGameStop() {
    groups.clear();
    sharedOrders.clear();
    pendingCanvases.clear();
    sweeping_ = false;
    pendingIndex = 0;
    if (frameListener) {
        if (Takrel::Scheduler::HasFrameListener(frameListener)) Takrel::Scheduler::RemoveFrameListener(frameListener);
        frameListener.reset();
    }
}

void OverrideOrderGroupMgr::SetGroupCanvasOrderInterval(int interval) {
    if (interval >= 1) groupCanvasOrderInterval_ = interval;
}

OverrideOrderGroupItem* OverrideOrderGroupMgr::FindGroup(const Zemble::Canvas* canvas) {
    if (!canvas) return nullptr;
    for (auto& g : groups)
        if (g->canvas.get() == canvas) return g.get();
    return nullptr;
}

Zemble::Canvas* OverrideOrderGroupMgr::AddToGroup(IOverrideOrder* member) {
    if (!member) return nullptr;
    Zemble::UI::CanvasScaler* scaler = NearestInParent<Zemble::UI::CanvasScaler>(member->GetTarget());
    if (!scaler) return nullptr;
    Zemble::Canvas* canvas = scaler->gameObject()->GetComponent<Zemble::Canvas>();
    if (!canvas) return nullptr;
    OverrideOrderGroupItem* group = FindGroup(canvas);
    if (!group) {
        auto made = std::make_unique<OverrideOrderGroupItem>();
        made->canvas = canvas;
        made->lastSortingOrder = canvas->sortingOrder();
        group = made.get();
        groups.push_back(std::move(made));
    }
    group->Add(member);
    group->dirty = true;
    return canvas;
}

void OverrideOrderGroupMgr::RemoveFromGroup(Zemble::Canvas* canvas, IOverrideOrder* member) {
    if (!canvas || !member) return;
    OverrideOrderGroupItem* group = FindGroup(canvas);
    if (!group) return;
    group->Remove(member);
    group->dirty = true;
    if (group->members.empty())
        groups.erase(std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.get() == group; }));
}

void OverrideOrderGroupMgr::SetGroupCanvasDirty(Zemble::Canvas* canvas) {
    if (OverrideOrderGroupItem* group = FindGroup(canvas)) group->dirty = true;
}

void OverrideOrderGroupMgr::Update() {
    RefreshCanvasOrders();
    ProcessDirtyGroups();
}

void OverrideOrderGroupMgr::RefreshCanvasOrders() {
    if (!sweeping_) {
        pendingCanvases.clear();
        for (auto& g : groups) pendingCanvases.push_back(g->canvas);
        sweeping_ = true;
    }
    for (auto& g : groups) {
        Zemble::Canvas* canvas = g->canvas.get();
        if (!canvas) continue;
        if (canvas->sortingOrder() != g->lastSortingOrder) {
            g->lastSortingOrder = canvas->sortingOrder();
            g->dirty = true;
        }
    }
}

void OverrideOrderGroupMgr::ProcessDirtyGroups() {
    if (!sweeping_) return;
    for (int visited = 0; visited < maxGroupsPerFrame && pendingIndex < pendingCanvases.size(); ++visited) {
        Zemble::Canvas* canvas = pendingCanvases[pendingIndex].get();
        ++pendingIndex;
        OverrideOrderGroupItem* group = FindGroup(canvas);
        if (!group || !group->dirty) continue;
        group->dirty = false;
        AssignGroupOrders(*group);
    }
    if (pendingIndex >= pendingCanvases.size()) {
        pendingIndex = 0;
        pendingCanvases.clear();
        sweeping_ = false;
    }
}

void OverrideOrderGroupMgr::Walk(Zemble::Transform* node) {
    const int n = node->childCount();
    for (int i = 0; i < n; ++i) {
        Zemble::Transform* child = node->GetChild(i);
        auto it = memberByTransform.find(child);
        if (it != memberByTransform.end()) orderedMembers_.push_back(it->second);
        Walk(child);
    }
}

void OverrideOrderGroupMgr::AssignGroupOrders(OverrideOrderGroupItem& group) {
    sharedOrders.clear();
    Zemble::Canvas* root = group.canvas.get();
    if (!root) return;
    root->SetOverrideSorting(true);
    const int base = root->sortingOrder();
    const int interval = groupCanvasOrderInterval_;
    const int maxOrder = base + interval - 1;

    memberByTransform.clear();
    orderedMembers_.clear();
    for (IOverrideOrder* member : group.members) {
        Zemble::GameObject* target = member->GetTarget();
        if (!target || !target->transform()) continue;
        memberByTransform.emplace(target->transform(), member);
    }
    Walk(root->transform());
    memberByTransform.clear();

    int next = base + 1;
    for (IOverrideOrder* member : orderedMembers_) {
        Zemble::GameObject* target = member->GetTarget();
        Zemble::Canvas* canvas = target ? NearestInParent<Zemble::Canvas>(target) : nullptr;
        String_Int_Key key;
        bool shared = false;
        int order = next;
        if (canvas) {
            key.keyText = GameUIServices::objectName(target);
            key.keyNumber = canvas->GetInstanceID();
            auto it = sharedOrders.find(key);
            if (it != sharedOrders.end()) {
                shared = true;
                order = it->second;
            }
        }
        int used = 0;
        member->SetOverrideOrder(order, interval, maxOrder, used);
        if (!shared) {
            if (canvas) sharedOrders.emplace(std::move(key), next);
            next = next + used + 1;
        }
        next = std::min(maxOrder, next);
    }
    orderedMembers_.clear();
}
