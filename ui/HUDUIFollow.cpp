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

} // namespace

HUDUIFollow& HUDUIFollow::Instance() {
    HUDUIFollow*& current = Current();
    if (!current) current = new HUDUIFollow();
    return *current;
}

HUDUIFollow::HUDUIFollow()
    : jobInputs(kMaxJobRecords, Zemble::Allocator::Persistent), jobOutputs(kMaxJobRecords, Zemble::Allocator::Persistent) {}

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
    for (const Entry& e : followers) {
        UIFollowTarget* f = e.follower;
        Zemble::Transform* target = f->Target.get();
        if (!target) continue;
        Zemble::Transform* plane = f->RectTransform ? static_cast<Zemble::Transform*>(f->RectTransform.get()) : f->transform();
        const Zemble::Vector3 hit = FollowProjectJob::Project(frame.viewProjection, frame.inverseUI, frame.eye,
                                                              target->position() + f->OffsetPos, plane->position(),
                                                              plane->rotation());
        f->transform()->SetPosition(hit);
    }
}

void HUDUIFollow::JobPath() {
    Frame frame;
    if (!Cameras(frame)) return;
    std::span<FollowJobInput> inputs = jobInputs.AsSpan();
    int count = 0;
    for (const Entry& e : followers) {
        if (count >= kMaxJobRecords) break;
        UIFollowTarget* f = e.follower;
        Zemble::Transform* target = f->Target.get();
        if (!target || !f->Canvas) continue;
        Zemble::Transform* plane = f->RectTransform ? static_cast<Zemble::Transform*>(f->RectTransform.get()) : f->transform();
        const Zemble::Vector3 p = target->position() + f->OffsetPos;
        const Zemble::Vector3 q = plane->position();
        const Zemble::Quaternion r = plane->rotation();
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
    for (int i = 0; i < count; ++i) {
        auto it = index_.find(inputs[static_cast<std::size_t>(i)].id);
        if (it == index_.end()) continue;
        const FollowJobOutput& o = outputs[static_cast<std::size_t>(i)];
        it->second->follower->transform()->SetPosition(Zemble::Vector3(o.x, o.y, o.z));
    }
}

void HUDUIFollow::Dispose() {
    ++DisposeCounter();
    HUDUIFollow*& current = Current();
    if (current == this) current = nullptr;
    delete this;
}
