// The UI vertex effects on a 1,000-character text (6,000 vertices in the triangle stream):
// - the outer bevel against copying the same vertex list six times (aim: within 3x);
// - a global gradient against a plain loop writing the same blended colours (aim: within 2x);
// - the effects' share of a rebuild (gradient, outer bevel, skew one after another on the
//   vertex set, as a graphic's rebuild runs them), with the heap allocations per rebuild as a
//   counter ("allocs_per_rebuild", 0 once the pooled list is warm).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "framework/ui/effects/UIGradient.h"
#include "framework/ui/effects/UIOuterBevel.h"
#include "framework/ui/effects/UISkew.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VertexHelper.h"

// Counts C++ heap allocations (Lua's own allocator is not counted).
#include "support/CountingNew.inc"

using namespace Zemble;
using namespace Takrel;

namespace {

constexpr int kCharacters = 1000;

// One quad per character in a text's corner order, 40 characters to a line.
VertexHelper TextMesh() {
    VertexHelper vh;
    for (int i = 0; i < kCharacters; ++i) {
        float x = 10.0f * (i % 40), y = -20.0f * (i / 40);
        UIVertex q[4];
        q[0].position = Vector3(x, y + 16, 0);
        q[1].position = Vector3(x + 9, y + 16, 0);
        q[2].position = Vector3(x + 9, y, 0);
        q[3].position = Vector3(x, y, 0);
        vh.AddUIVertexQuad(q);
    }
    return vh;
}

std::vector<UIVertex> TextStream() {
    std::vector<UIVertex> stream;
    TextMesh().GetUIVertexStream(stream);
    return stream;
}

struct Scene {
    std::unique_ptr<FrameStepper> frames = std::make_unique<FrameStepper>();
    GameObject* go = nullptr;
    Scene() {
        go = GameObject::Create("Text");
        go->AddComponent<RectTransform>()->SetSizeDelta(Vector2(400, 500));
        go->AddComponent<UI::Image>();
    }
};

void BM_OuterBevel1000Characters(benchmark::State& state) {
    Scene scene;
    auto* bevel = scene.go->AddComponent<UIOuterBevel>();
    const std::vector<UIVertex> stream = TextStream();
    std::vector<UIVertex> list;
    list.reserve(stream.size() * 6);
    for (auto _ : state) {
        list.assign(stream.begin(), stream.end());
        bevel->Modify(list);
        benchmark::DoNotOptimize(list.data());
        benchmark::ClobberMemory();
    }
    state.counters["vertices_out"] = static_cast<double>(list.size());
}

// The same list copied in, then five more times after it.
void BM_CopyVertexListSixTimes(benchmark::State& state) {
    const std::vector<UIVertex> stream = TextStream();
    std::vector<UIVertex> list;
    list.reserve(stream.size() * 6);
    for (auto _ : state) {
        list.assign(stream.begin(), stream.end());
        for (int copy = 0; copy < 5; ++copy) list.insert(list.end(), stream.begin(), stream.end());
        benchmark::DoNotOptimize(list.data());
        benchmark::ClobberMemory();
    }
}

void BM_GlobalGradient1000Characters(benchmark::State& state) {
    Scene scene;
    auto* gradient = scene.go->AddComponent<UIGradient>();
    gradient->SetGradientMode(UIGradient::GradientModeEnum::GlobalTextArea);
    const std::vector<UIVertex> stream = TextStream();
    std::vector<UIVertex> list = stream;
    for (auto _ : state) {
        gradient->Modify(list);
        benchmark::DoNotOptimize(list.data());
        benchmark::ClobberMemory();
    }
}

// A hand-written loop: the vertical blend from white to black over the known height, written
// as bytes into every vertex.
void BM_PlainColourLoop(benchmark::State& state) {
    std::vector<UIVertex> list = TextStream();
    const float yMax = 16.0f, yMin = -20.0f * ((kCharacters - 1) / 40), height = yMax - yMin;
    for (auto _ : state) {
        for (UIVertex& v : list) {
            float t = (yMax - v.position.y) / height;
            v.color = Color32(Color::Lerp(Color::white, Color::black, t));
        }
        benchmark::DoNotOptimize(list.data());
        benchmark::ClobberMemory();
    }
}

void BM_ThreeEffectRebuild(benchmark::State& state) {
    Scene scene;
    auto* gradient = scene.go->AddComponent<UIGradient>();
    auto* bevel = scene.go->AddComponent<UIOuterBevel>();
    auto* skew = scene.go->AddComponent<UISkew>();
    skew->SetUpperLeftOffset(Vector2(10, 0));
    const VertexHelper mesh = TextMesh();
    VertexHelper vh;
    auto rebuild = [&] {
        vh = mesh;
        gradient->ModifyMesh(vh);
        bevel->ModifyMesh(vh);
        skew->ModifyMesh(vh);
    };
    rebuild();  // warms the pooled list and the vertex set
    long before = testsupport::allocations.load();
    for (auto _ : state) {
        rebuild();
        benchmark::DoNotOptimize(vh.vertices().data());
    }
    long allocations = testsupport::allocations.load() - before;
    state.counters["allocs_per_rebuild"] =
        state.iterations() ? static_cast<double>(allocations) / static_cast<double>(state.iterations()) : 0.0;
    state.counters["vertices_out"] = vh.currentVertCount();
}

} // namespace

BENCHMARK(BM_OuterBevel1000Characters);
BENCHMARK(BM_CopyVertexListSixTimes);
BENCHMARK(BM_GlobalGradient1000Characters);
BENCHMARK(BM_PlainColourLoop);
BENCHMARK(BM_ThreeEffectRebuild);
