#pragma once
// The registry of HUD followers. Once per frame, before any camera renders, every follower is
// placed on its canvas plane where the UI camera sees its target's world point as the main
// camera does. From 65 followers on the projection runs as a parallel job over persistent
// arrays of 512 records (later followers wait); the render pipeline drives it.
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/engine/jobs/NativeArray.h"
#include "ui/FollowProjectJob.h"

namespace Zemble {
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

    int FollowerCount() const { return static_cast<int>(followers.size()); }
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
        UIFollowTarget* follower;
    };
    // Insertion order, with an index by ID.
    std::list<Entry> followers;
    std::unordered_map<int, std::list<Entry>::iterator> index_;
    int lastFollowerId_ = 0;
    int jobCount_ = 0;
    Zemble::NativeArray<FollowJobInput> jobInputs;
    Zemble::NativeArray<FollowJobOutput> jobOutputs;
    // The transform each job record moves.
    std::vector<Zemble::Transform*> jobMoved_;
};
