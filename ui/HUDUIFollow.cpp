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

// How far ahead the job path asks for the memory it reads next.
constexpr std::size_t kFetchAhead = 16;
// How far ahead the loops over the gathered records ask (they count by int).
constexpr int kRecordFetchAhead = static_cast<int>(kFetchAhead / 2);

// The asks go to the fields read, not to the objects' first lines: those hold only the type
// and name headers, which these loops never read.
void FetchFollower(const UIFollowTarget* f) {
    if (!f) return;
    __builtin_prefetch(&f->Target);
    __builtin_prefetch(&f->ID);
}
void FetchPlacement(const Zemble::Transform* t) {
    if (!t) return;
    __builtin_prefetch(&t->localPosition());  // with the parent link next to it
    __builtin_prefetch(&t->localRotation());
}

// Asks for a line that is about to be written: taken for writing at once, the store does not
// wait on other cores' copies of it (elsewhere a plain hint for writing).
inline void FetchForWrite(const void* p) {
#if defined(__x86_64__)
    asm volatile("prefetchw %0" : : "m"(*static_cast<const char*>(p)));
#else
    __builtin_prefetch(p, 1);
#endif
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

// m.MultiplyPoint3x4(p) written out here: the math library's is not inlined, and this runs
// for every follower read and written.
Zemble::Vector3 Point3x4(const Zemble::Matrix4x4& m, const Zemble::Vector3& p) {
    return {m.m00 * p.x + m.m01 * p.y + m.m02 * p.z + m.m03, m.m10 * p.x + m.m11 * p.y + m.m12 * p.z + m.m13,
            m.m20 * p.x + m.m21 * p.y + m.m22 * p.z + m.m23};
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
        return parent_ ? Point3x4(localToWorld_, t->localPosition()) : t->localPosition();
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
        t->SetLocalPosition(parent_ ? Point3x4(worldToLocal_, world) : world);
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
      jobSources_(kMaxJobRecords) {}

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
    if (holes_ * 2 > static_cast<int>(followers.size())) Compact();
    index_.emplace(follower->ID, static_cast<int>(followers.size()));
    followers.push_back(Entry{follower->ID, follower});
}

void HUDUIFollow::RemoveFollower(UIFollowTarget* follower) {
    if (!follower || follower->ID == 0) return;
    auto it = index_.find(follower->ID);
    if (it != index_.end()) {
        const std::size_t at = static_cast<std::size_t>(it->second);
        index_.erase(it);
        if (at + 1 == followers.size()) {
            followers.pop_back();
        } else {
            followers[at].follower = nullptr;
            ++holes_;
        }
    }
    follower->ID = 0;
}

void HUDUIFollow::Compact() {
    if (holes_ == 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < followers.size(); ++i) {
        if (!followers[i].follower) continue;
        if (kept != i) {
            followers[kept] = followers[i];
            index_.find(followers[kept].id)->second = static_cast<int>(kept);
        }
        ++kept;
    }
    followers.resize(kept);
    holes_ = 0;
}

void HUDUIFollow::UpdateBeforeRender() {
    ++UpdateCounter();
    Compact();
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
        if (!f) continue;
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
    // First only which transforms each record reads and moves, in a short loop over the
    // followers, so that their objects are fetched many at a time; then the positions.
    Source* sources = jobSources_.data();
    int count = 0;
    const std::size_t n = followers.size();
    for (std::size_t i = 0; i < n && count < kMaxJobRecords; ++i) {
        // The followers and their targets' life records lie all over the heap: ask for them
        // some followers ahead, so that their fetches overlap.
        if (i + kFetchAhead < n) FetchFollower(followers[i + kFetchAhead].follower);
        if (i + kFetchAhead / 2 < n) {
            if (const UIFollowTarget* ahead = followers[i + kFetchAhead / 2].follower) {
                __builtin_prefetch(ahead->Target.life().get());
                __builtin_prefetch(ahead->RectTransform.life().get());
            }
        }
        UIFollowTarget* f = followers[i].follower;
        if (!f) continue;
        Zemble::Transform* target = f->Target.get();
        if (!target || !f->Canvas) continue;
        sources[count++] = Source{target, f->RectTransform.get(), f->gameObject(), nullptr, f->OffsetPos, followers[i].id};
    }
    jobCount_ = count;
    if (count == 0) return;

    std::span<FollowJobInput> inputs = jobInputs.AsSpan();
    // Nothing moves while the records are read.
    ParentPlacement targets, planes;
    for (int i = 0; i < count; ++i) {
        if (i + kRecordFetchAhead < count) {
            FetchPlacement(sources[i + kRecordFetchAhead].target);
            FetchPlacement(sources[i + kRecordFetchAhead].rect);
            // The workers read these records last frame.
            FetchForWrite(&inputs[static_cast<std::size_t>(i + kRecordFetchAhead)]);
        }
        Source& from = sources[i];
        // A live rect transform of the follower's own object is that object's transform.
        Zemble::Transform* rect = from.rect;
        from.moved = rect && rect->gameObject() == from.owner ? rect : from.owner->transform();
        const Zemble::Transform* plane = rect ? rect : from.moved;
        const Zemble::Vector3 p = targets.Position(from.target) + from.offset;
        const Zemble::Vector3 q = planes.Position(plane);
        const Zemble::Quaternion r = planes.Rotation(plane);
        inputs[static_cast<std::size_t>(i)] = FollowJobInput{p.x, p.y, p.z, q.x, q.y, q.z, r.x, r.y, r.z, r.w, from.id};
    }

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
        for (int i = begin; i < end; ++i) {
            // The records come from the caller's cache, and it read the outputs last frame.
            if (i + kRecordFetchAhead < end) {
                __builtin_prefetch(&run->inputs[i + kRecordFetchAhead]);
                FetchForWrite(&run->outputs[i + kRecordFetchAhead]);
            }
            run->Execute(i);
        }
    });

    std::span<const FollowJobOutput> outputs = jobOutputs.AsReadOnlySpan();
    ParentPlacement written;
    // The call above returned with the work done and nothing else ran on this thread in
    // between, so the transforms read are all still here.
    for (int i = 0; i < count; ++i) {
        const FollowJobOutput& o = outputs[static_cast<std::size_t>(i)];
        if (i + kRecordFetchAhead < count) __builtin_prefetch(sources[i + kRecordFetchAhead].moved);
        Zemble::Transform* moved = sources[i].moved;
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
