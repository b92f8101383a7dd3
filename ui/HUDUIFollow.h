#pragma once
// The registry of HUD followers. Once per frame, before any camera renders, every follower is
// placed on its canvas plane where the UI camera sees its target's world point as the main
// camera does. From 65 followers on the projection runs as a parallel job over persistent
// arrays of 512 records (later followers wait); the render pipeline drives it.
#include <unordered_map>
#include <vector>

#include "platform/engine/jobs/NativeArray.h"
#include "platform/engine/math/Vector3.h"
#include "ui/FollowProjectJob.h"

namespace Zemble {
class GameObject;
class Transform;
}
class UIFollowTarget;

class HUDUIFollow {
public:
    static constexpr int kJobThreshold = 65;
    static constexpr int kMaxJobRecords = 512;
    static constexpr int kBatchSize = 64;

    static HUDUIFollow& Instance();

    void AddFollower(UIFollowTarget* follower);
    void RemoveFollower(UIFollowTarget* follower);
    void UpdateBeforeRender();
    // Frees the arrays and drops the registry: the next Instance starts empty.
    void Dispose();

    int FollowerCount() const { return static_cast<int>(index_.size()); }
    bool Contains(int id) const { return index_.count(id) != 0; }
    int jobCount() const { return jobCount_; }
    int lastFollowerId() const { return lastFollowerId_; }

    // How often the pipeline refreshed and disposed the registry (kept across disposals).
    int updateCount() const { return UpdateCounter(); }
    int disposeCount() const { return DisposeCounter(); }
    void ResetCounts() { UpdateCounter() = DisposeCounter() = 0; }

private:
    HUDUIFollow();
    ~HUDUIFollow();
    void DirectPath();
    void JobPath();
    static int& UpdateCounter();
    static int& DisposeCounter();

    struct Entry {
        int id;
        UIFollowTarget* follower;  // null: removed, its place not yet closed
    };
    // What one job record is read from, resolved from the follower before any position is.
    struct Source {
        Zemble::Transform* target;
        Zemble::Transform* rect;  // the follower's RectTransform, when it has one
        Zemble::GameObject* owner;
        Zemble::Transform* moved;  // set once positions are read
        Zemble::Vector3 offset;
        int id;
    };
    // Closes the places of removed followers, keeping the order of the others.
    void Compact();

    // Insertion order in one flat array, with the place of each ID. A removal leaves a hole
    // that the next update (or a later add, once holes are many) closes, so removing many
    // followers costs no more than one pass.
    std::vector<Entry> followers;
    std::unordered_map<int, int> index_;
    int holes_ = 0;
    int lastFollowerId_ = 0;
    int jobCount_ = 0;
    Zemble::NativeArray<FollowJobInput> jobInputs;
    Zemble::NativeArray<FollowJobOutput> jobOutputs;
    // Per frame: the sources of the job records, then the transform each record moves.
    std::vector<Source> jobSources_;
};
