// Actor render. SetMaterialKeyword over a 10-item render list (each item's own copy found
// through the material manager) against switching the keyword on the same 10 materials
// directly (aim: within 2x; the pair BM_ActorSetMaterialKeyword10 / BM_MaterialsKeyword10).
// Both switch the keyword on and off in turn, so every call changes the materials.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "render/materials/MaterialMgr.h"
#include "actors/render/ActorRender.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/MeshRenderer.h"

using namespace Zemble;

namespace {

constexpr int kItems = 10;

struct World {
    std::unique_ptr<FrameStepper> frames = std::make_unique<FrameStepper>();
    ActorRender* actor = nullptr;
    std::vector<Material*> copies;
    World() {
        auto* go = GameObject::Create("Actor");
        go->SetActive(false);
        actor = go->AddComponent<ActorRender>();
        ActorRender::RenderList list;
        for (int i = 0; i < kItems; ++i) {
            auto* child = GameObject::Create("Part");
            child->transform()->SetParent(go->transform());
            auto* r = child->AddComponent<MeshRenderer>();
            r->SetSharedMaterial(Material::Create(static_cast<Shader*>(nullptr)));
            ActorRender::RenderItem item;
            item.renderer = r;
            list.push_back(item);
            copies.push_back(MaterialMgr::Instance().GetClonedMaterial(r));
        }
        actor->SetRenderList(list);
        go->SetActive(true);
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_ActorSetMaterialKeyword10(benchmark::State& state) {
    World& w = TheWorld();
    const std::string keyword = "ENABLE_HD_TEX";
    bool on = false;
    for (auto _ : state) {
        on = !on;
        w.actor->SetMaterialKeyword(keyword, on);
    }
    benchmark::DoNotOptimize(w.copies[0]->IsKeywordEnabled(keyword));
}
BENCHMARK(BM_ActorSetMaterialKeyword10);

void BM_MaterialsKeyword10(benchmark::State& state) {
    World& w = TheWorld();
    const std::string keyword = "ENABLE_HD_TEX";
    bool on = false;
    for (auto _ : state) {
        on = !on;
        for (Material* m : w.copies) {
            if (on) m->EnableKeyword(keyword);
            else m->DisableKeyword(keyword);
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(w.copies[0]->IsKeywordEnabled(keyword));
}
BENCHMARK(BM_MaterialsKeyword10);

} // namespace
