// Spring bones: 50 chains of 100 particles, 2 sub-steps a frame, against a plain Verlet loop
// over arrays doing the same integration and length constraint (aim: within 2x).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/components/Swaychain.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace {

constexpr int kChains = 50;
constexpr int kLinks = 100;
constexpr float kFrame = 2.0f / 60.0f;  // two sub-steps at 60 a second

void BM_SwaychainStep(benchmark::State& state) {
    Zemble::FrameStepper frames;
    auto* character = Zemble::GameObject::Create("Hero");
    auto* sway = character->AddComponent<Takrel::Swaychain>();
    for (int c = 0; c < kChains; ++c) {
        Zemble::Transform* parent = character->transform();
        for (int i = 0; i < kLinks; ++i) {
            auto* go = Zemble::GameObject::Create("link");
            go->transform()->SetParent(parent, false);
            go->transform()->SetLocalPosition(i == 0 ? Zemble::Vector3(static_cast<float>(c), 0, 0) : Zemble::Vector3(0, -0.1f, 0));
            parent = go->transform();
            if (i == 0) sway->m_BoneRoots.emplace_back(go->transform());
        }
    }
    sway->m_UpdateRate = 60;
    sway->m_Damping = 0.1f;
    sway->m_Elasticity = 0.05f;
    sway->m_Stiffness = 0.1f;
    sway->Force = Zemble::Vector3(0.001f, 0, 0);
    sway->SetupParticles();
    for (auto _ : state) {
        // A frame's update puts the bones back in their rest pose before the step (without
        // it, the rotations written back frame after frame drift in length, and the step
        // measured would be the one for rotations a script left of other length).
        state.PauseTiming();
        for (const auto& [name, chain] : sway->chains())
            for (const auto& p : chain)
                if (Zemble::Transform* bone = p.bone.get()) {
                    bone->SetLocalPosition(p.restLocalPosition);
                    bone->SetLocalRotation(p.restLocalRotation);
                }
        state.ResumeTiming();
        sway->Simulate(kFrame);
        benchmark::DoNotOptimize(sway->lastSubSteps());
    }
}
BENCHMARK(BM_SwaychainStep)->Unit(benchmark::kMicrosecond);

// Reference: position-based Verlet over flat arrays, parents one index back.
void BM_PlainVerletLoop(benchmark::State& state) {
    struct P {
        float x, y, z, px, py, pz;
    };
    std::vector<P> particles(static_cast<size_t>(kChains) * kLinks);
    for (int c = 0; c < kChains; ++c)
        for (int i = 0; i < kLinks; ++i) {
            const float y = -0.1f * static_cast<float>(i);
            particles[static_cast<size_t>(c * kLinks + i)] = {float(c), y, 0, float(c), y, 0};
        }
    for (auto _ : state) {
        for (int step = 0; step < 2; ++step) {
            for (int c = 0; c < kChains; ++c) {
                P* chain = &particles[static_cast<size_t>(c * kLinks)];
                for (int i = 1; i < kLinks; ++i) {
                    P& p = chain[i];
                    const float vx = p.x - p.px, vy = p.y - p.py, vz = p.z - p.pz;
                    p.px = p.x, p.py = p.y, p.pz = p.z;
                    p.x += vx * 0.9f + 0.001f, p.y += vy * 0.9f, p.z += vz * 0.9f;
                    const P& q = chain[i - 1];
                    const float dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
                    const float len = std::sqrt(dx * dx + dy * dy + dz * dz);
                    if (len > 0) {
                        const float k = (len - 0.1f) / len;
                        p.x += dx * k, p.y += dy * k, p.z += dz * k;
                    }
                }
            }
        }
        benchmark::DoNotOptimize(particles.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainVerletLoop)->Unit(benchmark::kMicrosecond);

} // namespace
