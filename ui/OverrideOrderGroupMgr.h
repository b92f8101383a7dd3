#pragma once
// Sorting-order override groups: one group per root canvas (the nearest object with a canvas
// scaler). Every member gets an order just above its root canvas's, in hierarchy order, inside
// a band of GroupCanvasOrderInterval orders. Groups are redone when marked dirty or when the
// root canvas's order changes, visiting at most maxGroupsPerFrame canvases per frame.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/core/Scheduler.h"
#include "framework/core/Singleton.h"
#include "ui/OverrideOrderGroupItem.h"
#include "ui/String_Int_Key.h"

namespace Zemble {
class Transform;
}

class OverrideOrderGroupMgr : public Takrel::Singleton<OverrideOrderGroupMgr> {
public:
    static constexpr int maxGroupsPerFrame = 5;

    void OnGameStartup();
    void OnGameStop();
    bool IsRunning() const { return frameListener != nullptr; }

    int GroupCanvasOrderInterval() const { return groupCanvasOrderInterval_; }
    // Values below 1 are ignored.
    void SetGroupCanvasOrderInterval(int interval);

    // The root canvas the member joined, or null when there is none above it.
    Zemble::Canvas* AddToGroup(IOverrideOrder* member);
    void RemoveFromGroup(Zemble::Canvas* canvas, IOverrideOrder* member);
    void SetGroupCanvasDirty(Zemble::Canvas* canvas);
    // The per-frame pass: RefreshCanvasOrders, then ProcessDirtyGroups.
    void Update();

    // The group of a canvas, or null.
    OverrideOrderGroupItem* FindGroup(const Zemble::Canvas* canvas);
    std::size_t GroupCount() const { return groups.size(); }
    bool SweepUnderWay() const { return sweeping_; }

    // Orders the group's members now (the pass runs it for dirty groups).
    void AssignGroupOrders(OverrideOrderGroupItem& group);

private:
    void RefreshCanvasOrders();
    void ProcessDirtyGroups();
    // Puts the group's members in hierarchy (depth-first) order under root: each member is
    // placed by its path of sibling indices, so only the members' own branches are visited.
    void OrderMembers(OverrideOrderGroupItem& group, const Zemble::Transform* root);
    void InsertSharedOrder(String_Int_Key&& key, int order);

    // Insertion order: a sweep visits groups in the order they were made.
    std::vector<std::unique_ptr<OverrideOrderGroupItem>> groups;
    int groupCanvasOrderInterval_ = 60;
    std::unordered_map<String_Int_Key, int, String_Int_Comparer, String_Int_Comparer> sharedOrders;
    Takrel::Scheduler::FrameListenerHandle frameListener;
    // The sweep's canvases and the next one to visit; the lists are reused between sweeps.
    std::vector<Zemble::Ref<Zemble::Canvas>> pendingCanvases;
    bool sweeping_ = false;
    std::size_t pendingIndex = 0;
    struct PlacedMember {
        IOverrideOrder* member;
        const Zemble::Transform* transform;
        Zemble::Canvas* canvas;            // nearest at or above the member
        std::uint32_t pathBegin, pathEnd;  // in paths_
        std::uint32_t sequence;            // position in the group
    };
    // Reused between passes, so a pass allocates nothing once they have grown.
    std::vector<PlacedMember> placed_;
    std::vector<int> paths_;
    // A member's branch from it up to the root: each object's sibling index and the nearest
    // canvas at or above it. Neighbouring members share most of their branch, so the last
    // one is kept and the climb stops where it joins it.
    struct BranchNode {
        const Zemble::Transform* node;
        int siblingIndex;
        Zemble::Canvas* canvas;
    };
    std::vector<BranchNode> lastBranch_, branch_;
    std::vector<std::pair<IOverrideOrder*, Zemble::Canvas*>> orderedMembers_;
    using SharedOrders = std::unordered_map<String_Int_Key, int, String_Int_Comparer, String_Int_Comparer>;
    std::vector<SharedOrders::node_type> spareSharedNodes_;
    // The key a pass met last and its order (the text keeps its room from pass to pass).
    String_Int_Key lastKey_;
    std::string nameScratch_;  // a name provider's answer during a pass
    int lastOrder_ = 0;
};
