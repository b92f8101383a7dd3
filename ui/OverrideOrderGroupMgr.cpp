/*
 * Gives members sorting orders above their root canvas, following the hierarchy. Joining, leaving
 * and SetGroupCanvasDirty only mark a group dirty; the orders are assigned in Update, which runs
 * as a frame listener. A sweep lists the groups' canvases, visits at most maxGroupsPerFrame of
 * them a frame and reorders the dirty ones, and the next Update after its end starts another. The
 * working vectors, the order map and its spare nodes are members reused by each pass, so one pass
 * must not start inside another.
 */
#include "ui/OverrideOrderGroupMgr.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/CanvasScaler.h"
#include "framework/core/IntRange.h"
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
    // A second start keeps the listener that is still registered, so Update does not run twice a
    // frame.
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
        // The scheduler may have dropped the listener already; the handle is reset either way.
        if (Takrel::Scheduler::HasFrameListener(frameListener)) Takrel::Scheduler::RemoveFrameListener(frameListener);
        frameListener.reset();
    }
}

void OverrideOrderGroupMgr::SetGroupCanvasOrderInterval(int interval) {
    // Values below 1 are ignored. No group is marked dirty here, so a new interval shows when a
    // group is next reordered.
    if (interval >= 1) groupCanvasOrderInterval_ = interval;
}

OverrideOrderGroupItem* OverrideOrderGroupMgr::FindGroup(const Zemble::Canvas* canvas) {
    // A group whose canvas was destroyed holds null too, and a null argument must not match it.
    if (!canvas) return nullptr;
    for (auto& g : groups)
        if (g->canvas.get() == canvas) return g.get();
    return nullptr;
}

Zemble::Canvas* OverrideOrderGroupMgr::AddToGroup(IOverrideOrder* member) {
    if (!member) return nullptr;
    // The search goes by CanvasScaler, so a nested canvas without one is passed over and the group
    // belongs to the canvas beside the scaler.
    Zemble::UI::CanvasScaler* scaler = NearestInParent<Zemble::UI::CanvasScaler>(member->GetTarget());
    if (!scaler) return nullptr;
    Zemble::Canvas* canvas = scaler->gameObject()->GetComponent<Zemble::Canvas>();
    if (!canvas) return nullptr;
    OverrideOrderGroupItem* group = FindGroup(canvas);
    if (!group) {
        auto made = std::make_unique<OverrideOrderGroupItem>();
        made->canvas = canvas;
        made->lastSortingOrder = canvas->sortingOrder();
        // The group is owned through a unique_ptr, so this pointer stays valid when the vector
        // moves its elements.
        group = made.get();
        groups.push_back(std::move(made));
    }
    group->Add(member);
    // Set even when the member was there already, so joining again asks for fresh orders.
    group->dirty = true;
    return canvas;
}

void OverrideOrderGroupMgr::RemoveFromGroup(Zemble::Canvas* canvas, IOverrideOrder* member) {
    if (!canvas || !member) return;
    OverrideOrderGroupItem* group = FindGroup(canvas);
    if (!group) return;
    group->Remove(member);
    group->dirty = true;
    // Erasing destroys the group; the pointer must not be used after this.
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
    // The list is taken only at the start of a sweep. A group added midway waits for the next one,
    // and a group that ended midway is no longer found by its canvas.
    if (!sweeping_) {
        pendingCanvases.clear();
        for (auto& g : groups) pendingCanvases.push_back(g->canvas);
        sweeping_ = true;
    }
    for (auto& g : groups) {
        // Members destroyed without leaving (joined from a script, say) go; the rest move up.
        if (g->DropDead()) g->dirty = true;
        Zemble::Canvas* canvas = g->canvas.get();
        if (!canvas) continue;
        // Catches changes made on the canvas itself: when it goes from 100 to 200, the members'
        // orders have to follow.
        if (canvas->sortingOrder() != g->lastSortingOrder) {
            g->lastSortingOrder = canvas->sortingOrder();
            g->dirty = true;
        }
    }
    // A group left with no member ends, as when its last member leaves.
    std::erase_if(groups, [](const auto& g) { return g->members.empty(); });
}

void OverrideOrderGroupMgr::ProcessDirtyGroups() {
    if (!sweeping_) return;
    // Clean groups use up the limit too. With 5 canvases and a limit of 2, the sweep visits 2, 2
    // and 1 over three frames.
    for (int visited = 0; visited < maxGroupsPerFrame && pendingIndex < pendingCanvases.size(); ++visited) {
        Zemble::Canvas* canvas = pendingCanvases[pendingIndex].get();
        ++pendingIndex;
        OverrideOrderGroupItem* group = FindGroup(canvas);
        if (!group || !group->dirty) continue;
        // Cleared before the orders are assigned, so a mark set during the assignment survives and
        // brings another pass.
        group->dirty = false;
        AssignGroupOrders(*group);
    }
    if (pendingIndex >= pendingCanvases.size()) {
        pendingIndex = 0;
        pendingCanvases.clear();
        sweeping_ = false;
    }
}

// Fills orderedMembers_ with members in hierarchy order, each with its nearest canvas. A member's
// key is the list of sibling indices from below the root down to its object, compared
// lexicographically: {0} comes before {0, 2}, and that before {1}, so a parent precedes its
// children.
void OverrideOrderGroupMgr::OrderMembers(OverrideOrderGroupItem& group, const Zemble::Transform* root) {
    placed_.clear();
    paths_.clear();
    orderedMembers_.clear();
    lastBranch_.clear();
    const Zemble::ComponentType& canvasType = Zemble::Canvas::StaticType();
    std::uint32_t sequence = 0;
    for (const OverrideOrderGroupItem::Member& joined : group.members) {
        ++sequence;
        if (!joined.alive()) continue;
        IOverrideOrder* member = joined.order;
        Zemble::GameObject* target = member->GetTarget();
        const Zemble::Transform* t = target ? target->transform() : nullptr;
        if (!t) continue;
        // One climb gives the sibling path and the nearest canvas.
        branch_.clear();
        std::size_t pending = 0;  // branch_ entries from here on wait for their canvas
        Zemble::Canvas* canvas = nullptr;
        bool resolved = false;
        const Zemble::Transform* node = t;
        for (; node && node != root; node = node->parent()) {
            // Neighbouring members often share ancestors, so the climb stops where it meets the
            // previous member's branch. If that branch was C, B, A from the bottom up and this
            // member D sits under B, only D is looked at, and B and A are copied with their
            // canvases.
            auto joined = std::find_if(lastBranch_.begin(), lastBranch_.end(), [node](const BranchNode& e) { return e.node == node; });
            if (joined != lastBranch_.end()) {
                for (std::size_t i = pending; i < branch_.size(); ++i) branch_[i].canvas = joined->canvas;
                if (!resolved) canvas = joined->canvas;
                resolved = true;
                branch_.insert(branch_.end(), joined, lastBranch_.end());
                pending = branch_.size();
                node = root;
                break;
            }
            branch_.push_back({node, node->GetSiblingIndex(), nullptr});
            if (Zemble::Component* c = node->gameObject()->GetComponent(canvasType)) {
                // This canvas also serves the entries below it that have found none yet.
                for (std::size_t i = pending; i < branch_.size(); ++i) branch_[i].canvas = static_cast<Zemble::Canvas*>(c);
                pending = branch_.size();
                if (!resolved) canvas = static_cast<Zemble::Canvas*>(c);
                resolved = true;
            }
        }
        // Only objects below the root take part (not the root itself, nor strangers).
        if (!node || branch_.empty()) continue;
        // No canvas was met between these entries and the root, so the root's own applies.
        if (pending < branch_.size()) {
            Zemble::Component* c = root->gameObject()->GetComponent(canvasType);
            for (std::size_t i = pending; i < branch_.size(); ++i) branch_[i].canvas = static_cast<Zemble::Canvas*>(c);
            if (!resolved) canvas = static_cast<Zemble::Canvas*>(c);
        }
        // Positions are kept rather than pointers, because paths_ may reallocate as later members
        // are added.
        const auto begin = static_cast<std::uint32_t>(paths_.size());
        // branch_ runs from the member upwards; reading it backwards gives the path from the top.
        for (auto it = branch_.rbegin(); it != branch_.rend(); ++it) paths_.push_back(it->siblingIndex);
        lastBranch_.swap(branch_);
        placed_.push_back({member, t, canvas, begin, static_cast<std::uint32_t>(paths_.size()), sequence});
    }
    // Taken only now that paths_ has stopped growing.
    const int* pool = paths_.data();
    const auto before = [pool](const PlacedMember& a, const PlacedMember& b) {
        const auto order = std::lexicographical_compare_three_way(pool + a.pathBegin, pool + a.pathEnd, pool + b.pathBegin,
                                                                  pool + b.pathEnd);
        // Equal paths mean the same object. Joining order breaks the tie, since std::sort does not
        // keep equal elements in place.
        return order < 0 || (order == 0 && a.sequence < b.sequence);
    };
    // Members mostly join in hierarchy order: one pass shows there is nothing to sort.
    if (!std::is_sorted(placed_.begin(), placed_.end(), before)) std::sort(placed_.begin(), placed_.end(), before);
    // One member per object: the first one the group got.
    const Zemble::Transform* last = nullptr;
    for (const PlacedMember& p : placed_) {
        // Members on one object are adjacent after the sort, so comparing with the previous
        // transform is enough.
        if (p.transform == last) continue;
        last = p.transform;
        orderedMembers_.emplace_back(p.member, p.canvas);
    }
}

void OverrideOrderGroupMgr::InsertSharedOrder(String_Int_Key&& key, int order) {
    if (spareSharedNodes_.empty()) {
        sharedOrders.emplace(std::move(key), order);
        return;
    }
    // A spare node is refilled and put back, which saves an allocation. The caller has already
    // looked the key up without finding it.
    SharedOrders::node_type node = std::move(spareSharedNodes_.back());
    spareSharedNodes_.pop_back();
    node.key() = std::move(key);
    node.mapped() = order;
    sharedOrders.insert(std::move(node));
}

void OverrideOrderGroupMgr::AssignGroupOrders(OverrideOrderGroupItem& group) {
    // The map's nodes are kept for the next pass.
    while (!sharedOrders.empty()) spareSharedNodes_.push_back(sharedOrders.extract(sharedOrders.begin()));
    Zemble::Canvas* root = group.canvas.get();
    if (!root) return;
    group.DropDead();
    root->SetOverrideSorting(true);
    const int base = root->sortingOrder();
    const int interval = groupCanvasOrderInterval_;
    // The canvas's order and the interval come from scripts: the group's orders stop at the
    // int range's end rather than wrapping round.
    const int maxOrder = Takrel::SaturatingAdd(base, interval, -1);

    OrderMembers(group, root->transform());

    // Orders start one above the root. With a base of 100 and an interval of 50, next begins at
    // 101 and maxOrder is 149.
    int next = Takrel::SaturatingAdd(base, 1);
    // Like-named neighbours are common: the key met last (its order in the map does not change
    // during the pass) answers them without a look-up.
    bool haveLast = false;
    // Members whose objects have the same name under the same canvas share one order. A member
    // without a canvas has no key and takes the next order for itself.
    for (auto [member, canvas] : orderedMembers_) {
        Zemble::GameObject* target = member->GetTarget();
        String_Int_Key key;
        bool shared = false;
        int order = next;
        if (canvas) {
            // The name is copied into a key only when the last key does not answer.
            const std::string& name = GameUIServices::objectName(target, nameScratch_);
            const int number = canvas->GetInstanceID();
            if (haveLast && number == lastKey_.keyNumber && name == lastKey_.keyText) {
                shared = true;
                order = lastOrder_;
            } else {
                key.keyText = name;
                key.keyNumber = number;
                if (auto it = sharedOrders.find(key); it != sharedOrders.end()) {
                    shared = true;
                    order = it->second;
                    lastKey_.keyText = key.keyText;
                    lastKey_.keyNumber = key.keyNumber;
                    lastOrder_ = order;
                    haveLast = true;
                }
            }
        }
        int used = 0;
        member->SetOverrideOrder(order, interval, maxOrder, used);
        if (!shared) {
            if (canvas) {
                // Copied before the key is moved into the map, which may leave its text empty.
                lastKey_.keyText = key.keyText;
                lastKey_.keyNumber = key.keyNumber;
                lastOrder_ = next;
                haveLast = true;
                InsertSharedOrder(std::move(key), next);
            }
            // A member at 101 that reports 3 used orders moves next to 105. A shared order does
            // not advance next, since its first holder already did.
            next = Takrel::SaturatingAdd(next, used, 1);
        }
        // Once the band is used up, the remaining new orders stay at maxOrder.
        next = std::min(maxOrder, next);
    }
    // Plain member pointers must not linger until the next pass, when their objects may be gone.
    orderedMembers_.clear();
}
