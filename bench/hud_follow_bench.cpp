// The HUD followers and the sorting-order groups:
// - UpdateBeforeRender with 512 followers (the job path) against a plain loop of the same
//   projection over the same records (aim: within 1.5x), with the heap allocations per frame as
//   a counter ("allocs_per_frame", aim 0);
// - AssignGroupOrders on a canvas of 1,000 transforms with 100 members against a plain
//   depth-first walk of the same tree (aim: within 3x).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "ui/FollowProjectJob.h"
#include "ui/GameUIServices.h"
#include "ui/HUDUIFollow.h"
#include "ui/OverrideOrderGroupMgr.h"
#include "ui/UIFollowTarget.h"

// Counts C++ heap allocations (Lua's own allocator is not counted).
#include "support/CountingNew.inc"

using namespace Zemble;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Truncates to whole nanoseconds, then converts to double, so that dividing two results gives a
// fractional ratio rather than an integer one.
double Ns(SteadyClock::duration d) { return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()); }

// Each round runs the real update and then the plain projection of the same records, so both sides
// see the same machine state. The scene has a main camera, a UI camera and a world-space canvas
// with one plate per follower.
void BM_HUDFollow512_Ratio(benchmark::State& state) {
    FrameStepper frames;
    Screen::SetResolution(1280, 720);
    GameObject* m = GameObject::Create("Main");
    m->SetTag("MainCamera");
    Camera* main = m->AddComponent<Camera>();
    m->transform()->SetPosition({0, 5, -20});
    GameObject* u = GameObject::Create("UICamera");
    Camera* ui = u->AddComponent<Camera>();
    u->transform()->SetPosition({0, 0, -10});
    // The queries capture this run's cameras as raw pointers, so GameUIServices::Reset has to drop
    // them when the run ends.
    GameUIServices::Get().mainCameraQuery = [main] { return main; };
    GameUIServices::Get().uiCameraQuery = [ui] { return ui; };
    GameObject* c = GameObject::Create("HUD");
    Canvas* canvas = c->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);

    std::vector<FollowJobInput> records;
    for (int i = 0; i < HUDUIFollow::kMaxJobRecords; ++i) {
        GameObject* t = GameObject::Create("Target");
        // Targets form a grid 32 wide. The row comes from an integer division made before the
        // cast: i = 33 gives x = 1 - 16 = -15 and y = 1.
        t->transform()->SetPosition({static_cast<float>(i % 32) - 16.0f, static_cast<float>(i / 32), 10});
        GameObject* go = GameObject::Create("Plate");
        go->AddComponent<RectTransform>();
        go->transform()->SetParent(c->transform(), false);
        auto* f = go->AddComponent<UIFollowTarget>();
        f->Target = t->transform();
        f->Canvas = canvas;
        // The poses are copied once, after parenting, so the plain loop projects the same input
        // each round whatever the update does to the plates.
        Vector3 p = t->transform()->position();
        Vector3 q = go->transform()->position();
        Quaternion r = go->transform()->rotation();
        records.push_back(FollowJobInput{p.x, p.y, p.z, q.x, q.y, q.z, r.x, r.y, r.z, r.w, f->ID});
    }
    std::vector<FollowJobOutput> outputs(records.size());
    FollowProjectJob job;
    job.viewProjection = main->projectionMatrix() * main->worldToCameraMatrix();
    // Undoing projection * view reverses the order: the inverse projection applies first, then
    // camera to world.
    job.inverseUI = ui->cameraToWorldMatrix() * ui->projectionMatrix().inverse();
    job.eye = ui->transform()->position();
    // Raw pointers into the two vectors, taken once both have their final size. Growing either one
    // later would leave the job with a dangling pointer.
    job.inputs = records.data();
    job.outputs = outputs.data();

    HUDUIFollow& follow = HUDUIFollow::Instance();
    // Keeps one-time work of a first call out of both the timing and the allocation count.
    follow.UpdateBeforeRender();  // warm
    SteadyClock::duration ours{}, plain{};
    long allocations = 0;
    for (auto _ : state) {
        // The counter is read before t0 and again after t1, so the reads are not timed and only
        // allocations made during the update are added.
        long before = testsupport::allocations.load(std::memory_order_relaxed);
        auto t0 = SteadyClock::now();
        follow.UpdateBeforeRender();
        auto t1 = SteadyClock::now();
        allocations += testsupport::allocations.load(std::memory_order_relaxed) - before;
        // The reference: the same projection and the same position writes, in one plain loop.
        for (int i = 0; i < static_cast<int>(records.size()); ++i) job.Execute(i);
        // Reading each output stops the compiler from discarding the projection. It happens before
        // t2, so its cost counts towards the plain side.
        for (int i = 0; i < static_cast<int>(records.size()); ++i)
            benchmark::DoNotOptimize(outputs[static_cast<std::size_t>(i)]);
        auto t2 = SteadyClock::now();
        ours += t1 - t0;
        plain += t2 - t1;
    }
    // Only the allocation total needs dividing by the rounds; the ratio compares two sums over the
    // same rounds.
    const double n = static_cast<double>(state.iterations());
    state.counters["jobs"] = follow.jobCount();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["ratio"] = Ns(plain) > 0 ? Ns(ours) / Ns(plain) : 0;  // aim: under 1.5
    follow.Dispose();
    GameUIServices::Reset();
    Screen::Reset();
}
BENCHMARK(BM_HUDFollow512_Ratio);

// A member that takes one order and keeps it.
class Member : public IOverrideOrder {
public:
    explicit Member(GameObject* go) : target(go) {}
    GameObject* GetTarget() override { return target; }
    // Reports through the reference that no orders were used, whatever order comes in; a later
    // pass overwrites the stored one.
    void SetOverrideOrder(int order, int, int, int& used) override {
        given = order;
        used = 0;
    }
    GameObject* target;
    int given = 0;
};

// Counts the descendants without the node itself. A leaf gives 0, a cell with nine leaves 9, and a
// row of ten such cells 10 * (1 + 9) = 100.
int Walk(Transform* node) {
    int n = 0;
    for (int i = 0; i < node->childCount(); ++i) {
        Transform* child = node->GetChild(i);
        n += 1 + Walk(child);
    }
    return n;
}

void BM_AssignGroupOrders_Ratio(benchmark::State& state) {
    FrameStepper frames;
    GameObject* root = GameObject::Create("Panel");
    root->AddComponent<RectTransform>();
    Canvas* canvas = root->AddComponent<Canvas>();
    root->AddComponent<UI::CanvasScaler>();
    // 1,000 transforms: 10 rows of 10 groups of 10 leaves (10 + 100 + 890 nodes).
    std::vector<GameObject*> nodes;
    for (int a = 0; a < 10; ++a) {
        GameObject* row = GameObject::Create("Row");
        row->transform()->SetParent(root->transform(), false);
        nodes.push_back(row);
        for (int b = 0; b < 10; ++b) {
            GameObject* cell = GameObject::Create("Cell");
            cell->transform()->SetParent(row->transform(), false);
            nodes.push_back(cell);
            // The size limit stops leaves only; rows and cells are added regardless. Nine full
            // rows take 9 * 101 = 909 nodes, the last row reaches 1000 with its ninth cell, and
            // its tenth cell gets no leaves.
            for (int k = 0; k < 9 && nodes.size() < 1000; ++k) {
                GameObject* leaf = GameObject::Create("Leaf" + std::to_string(k));
                leaf->transform()->SetParent(cell->transform(), false);
                nodes.push_back(leaf);
            }
        }
    }
    std::vector<Member> members;
    members.reserve(100);
    // Picks indices 5, 15, up to 995. Index 5 is a leaf, 405 a cell and 505 a row, so members sit
    // at all three depths.
    for (std::size_t i = 0; i < 100; ++i) members.emplace_back(nodes[i * 10 + 5]);
    OverrideOrderGroupMgr& mgr = OverrideOrderGroupMgr::Instance();
    // The manager is handed addresses of vector elements, so the vector must be complete here and
    // must not grow afterwards.
    for (Member& m : members) mgr.AddToGroup(&m);
    // Looked up after the members are added, because the result is dereferenced straight away.
    OverrideOrderGroupItem* group = mgr.FindGroup(canvas);
    mgr.AssignGroupOrders(*group);  // warm

    SteadyClock::duration ours{}, plain{};
    int visited = 0;
    for (auto _ : state) {
        auto t0 = SteadyClock::now();
        mgr.AssignGroupOrders(*group);
        auto t1 = SteadyClock::now();
        visited = Walk(root->transform());
        benchmark::DoNotOptimize(visited);
        auto t2 = SteadyClock::now();
        ours += t1 - t0;
        plain += t2 - t1;
    }
    state.counters["transforms"] = visited;
    state.counters["ratio"] = Ns(plain) > 0 ? Ns(ours) / Ns(plain) : 0;  // aim: under 3
    // Has to run while the members, which are locals, still exist, as the manager is a shared
    // instance that outlasts them.
    mgr.OnGameStop();
}
BENCHMARK(BM_AssignGroupOrders_Ratio);

} // namespace
