#include "ui/HUDUIFollow.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/jobs/Jobs.h"
#include "platform/engine/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/GameUIServices.h"
#include "ui/UIFollowTarget.h"

namespace {

HUDUIFollow*& Current() {
    static HUDUIFollow* current = nullptr;
    return current;
}

struct Frame {
    Zemble::Matrix4x4 viewProjection;
    Zemble::Matrix4x4 inverseUI;
    Zemble::Vector3 eye;
};

bool Cameras(Frame& frame) {
    Zemble::Camera* main = GameUIServices::mainCamera();
    Zemble::Camera* ui = GameUIServices::uiCamera();
    if (!main || !ui) return false;
    frame.viewProjection = main->projectionMatrix() * main->worldToCameraMatrix();
    frame.inverseUI = ui->cameraToWorldMatrix() * ui->projectionMatrix().inverse();
    frame.eye = ui->transform()->position();
    return true;
}

// World placement of one parent, kept while followers under it are read and written:
// followers mostly share a canvas, and every world read or write would walk it again (a
// matrix product per level, and an inverse for each write).
class ParentPlacement {
public:
    void Use(const Zemble::Transform* parent) {
        if (valid_ && parent == parent_) return;
        parent_ = parent;
        valid_ = true;
        haveInverse_ = false;
        if (parent) {
            localToWorld_ = parent->localToWorldMatrix();
            rotation_ = parent->rotation();
        }
    }
    Zemble::Vector3 Position(const Zemble::Transform* t) {
        Use(t->parent());
        return parent_ ? localToWorld_.MultiplyPoint3x4(t->localPosition()) : t->localPosition();
    }
    Zemble::Quaternion Rotation(const Zemble::Transform* t) {
        Use(t->parent());
        return parent_ ? rotation_ * t->localRotation() : t->localRotation();
    }
    // The same as t->SetPosition(world).
    void SetPosition(Zemble::Transform* t, const Zemble::Vector3& world) {
        Use(t->parent());
        if (parent_ && !haveInverse_) {
            worldToLocal_ = localToWorld_.inverse();
            haveInverse_ = true;
        }
        t->SetLocalPosition(parent_ ? worldToLocal_.MultiplyPoint3x4(world) : world);
    }
    // t moved: what was kept for a parent at or below it is stale.
    void Moved(const Zemble::Transform* t) {
        if (!valid_ || t->childCount() == 0) return;
        for (const Zemble::Transform* p = parent_; p; p = p->parent())
            if (p == t) {
                valid_ = false;
                return;
            }
    }

private:
    const Zemble::Transform* parent_ = nullptr;
    bool valid_ = false;
    bool haveInverse_ = false;
    Zemble::Matrix4x4 localToWorld_;
    Zemble::Matrix4x4 worldToLocal_;
    Zemble::Quaternion rotation_;
};

} // namespace

HUDUIFollow& HUDUIFollow::Instance() {
    HUDUIFollow*& current = Current();
    if (!current) current = new HUDUIFollow();
    return *current;
}

HUDUIFollow::HUDUIFollow()
    : jobInputs(kMaxJobRecords, Zemble::Allocator::Persistent),
      jobOutputs(kMaxJobRecords, Zemble::Allocator::Persistent),
      jobMoved_(kMaxJobRecords, nullptr) {}

HUDUIFollow::~HUDUIFollow() {
    if (jobInputs.IsCreated()) jobInputs.Dispose();
    if (jobOutputs.IsCreated()) jobOutputs.Dispose();
}

int& HUDUIFollow::UpdateCounter() {
    static int count = 0;
    return count;
}

int& HUDUIFollow::DisposeCounter() {
    static int count = 0;
    return count;
}

void HUDUIFollow::AddFollower(UIFollowTarget* follower) {
    if (!follower) return;
    if (follower->ID == 0) follower->ID = ++lastFollowerId_;
    if (index_.count(follower->ID)) return;
    followers.push_back(Entry{follower->ID, follower});
    index_.emplace(follower->ID, std::prev(followers.end()));
}

void HUDUIFollow::RemoveFollower(UIFollowTarget* follower) {
    if (!follower || follower->ID == 0) return;
    auto it = index_.find(follower->ID);
    if (it != index_.end()) {
        followers.erase(it->second);
        index_.erase(it);
    }
    follower->ID = 0;
}

void HUDUIFollow::UpdateBeforeRender() {
    ++UpdateCounter();
    if (followers.empty()) return;
    if (static_cast<int>(followers.size()) < kJobThreshold)
        DirectPath();
    else
        JobPath();
}

void HUDUIFollow::DirectPath() {
    Frame frame;
    if (!Cameras(frame)) return;
    ParentPlacement targets, planes;
    for (const Entry& e : followers) {
        UIFollowTarget* f = e.follower;
        Zemble::Transform* target = f->Target.get();
        if (!target) continue;
        Zemble::Transform* plane = f->RectTransform ? static_cast<Zemble::Transform*>(f->RectTransform.get()) : f->transform();
        const Zemble::Vector3 hit = FollowProjectJob::Project(frame.viewProjection, frame.inverseUI, frame.eye,
                                                              targets.Position(target) + f->OffsetPos, planes.Position(plane),
                                                              planes.Rotation(plane));
        Zemble::Transform* moved = f->transform();
        planes.SetPosition(moved, hit);
        targets.Moved(moved);
        planes.Moved(moved);
    }
}

void HUDUIFollow::JobPath() {
    Frame frame;
    if (!Cameras(frame)) return;
    std::span<FollowJobInput> inputs = jobInputs.AsSpan();
    int count = 0;
    // Nothing moves while the records are read.
    ParentPlacement targets, planes;
    for (const Entry& e : followers) {
        if (count >= kMaxJobRecords) break;
        UIFollowTarget* f = e.follower;
        Zemble::Transform* target = f->Target.get();
        if (!target || !f->Canvas) continue;
        Zemble::Transform* plane = f->RectTransform ? static_cast<Zemble::Transform*>(f->RectTransform.get()) : f->transform();
        const Zemble::Vector3 p = targets.Position(target) + f->OffsetPos;
        const Zemble::Vector3 q = planes.Position(plane);
        const Zemble::Quaternion r = planes.Rotation(plane);
        jobMoved_[static_cast<std::size_t>(count)] = f->transform();
        inputs[static_cast<std::size_t>(count++)] = FollowJobInput{p.x, p.y, p.z, q.x, q.y, q.z, r.x, r.y, r.z, r.w, e.id};
    }
    jobCount_ = count;
    if (count == 0) return;

    FollowProjectJob job;
    job.viewProjection = frame.viewProjection;
    job.inverseUI = frame.inverseUI;
    job.eye = frame.eye;
    job.inputs = inputs.data();
    job.outputs = jobOutputs.AsSpan().data();
    // The job reads the input records and writes only its own output record; the call returns
    // once every batch is done.
    const FollowProjectJob* run = &job;
    Zemble::Jobs::ParallelFor(count, kBatchSize, [run](int begin, int end) {
        for (int i = begin; i < end; ++i) run->Execute(i);
    });

    std::span<const FollowJobOutput> outputs = jobOutputs.AsReadOnlySpan();
    ParentPlacement written;
    // The call above returned with the work done and nothing else ran on this thread in
    // between, so the followers read are all still here.
    for (int i = 0; i < count; ++i) {
        const FollowJobOutput& o = outputs[static_cast<std::size_t>(i)];
        Zemble::Transform* moved = jobMoved_[static_cast<std::size_t>(i)];
        written.SetPosition(moved, Zemble::Vector3(o.x, o.y, o.z));
        written.Moved(moved);
    }
}

void HUDUIFollow::Dispose() {
    ++DisposeCounter();
    HUDUIFollow*& current = Current();
    if (current == this) current = nullptr;
    delete this;
}
