#include "ui/HUDContext.h"

#include <exception>
#include <string>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "ui/HUDGraphic.h"

namespace {

HUDContext*& Current() {
    static HUDContext* current = nullptr;
    return current;
}

void DestroyObject(Zemble::Object* o) {
    if (!o) return;
    if (Zemble::Application::isPlaying())
        Zemble::Object::Destroy(o);
    else
        Zemble::Object::DestroyImmediate(o);
}

} // namespace

bool HUDIndexedSet::Add(HUDGraphic* g) {
    if (!g || index_.count(g)) return false;
    index_.emplace(g, items_.size());
    items_.push_back(g);
    return true;
}

bool HUDIndexedSet::Remove(HUDGraphic* g) {
    auto it = index_.find(g);
    if (it == index_.end()) return false;
    // Keeps the order: later entries move down by one.
    const std::size_t at = it->second;
    index_.erase(it);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t i = at; i < items_.size(); ++i) index_[items_[i]] = i;
    return true;
}

HUDContext& HUDContext::Instance() {
    HUDContext*& current = Current();
    if (!current) current = new HUDContext();
    return *current;
}

int& HUDContext::UpdateCounter() {
    static int count = 0;
    return count;
}

int& HUDContext::DisposeCounter() {
    static int count = 0;
    return count;
}

void HUDContext::RegisterMaterialRebuild(HUDGraphic* graphic) { materialDirty.Add(graphic); }

void HUDContext::RegisterVerticesRebuild(HUDGraphic* graphic) { verticesDirty.Add(graphic); }

void HUDContext::UnregisterGraphic(HUDGraphic* graphic) {
    materialDirty.Remove(graphic);
    verticesDirty.Remove(graphic);
    // A graphic destroyed during the pass must not be reached after it is gone.
    materialProcessing.Remove(graphic);
    verticesProcessing.Remove(graphic);
}

void HUDContext::QueueRendererDestroy(Zemble::Object* renderer) {
    if (renderer) destroyRenderers.emplace_back(renderer);
}

void HUDContext::QueueMeshFilterDestroy(Zemble::Object* meshFilter) {
    if (meshFilter) destroyMeshFilters.emplace_back(meshFilter);
}

void HUDContext::DestroyQueued() {
    for (auto& r : destroyRenderers) DestroyObject(r.get());
    destroyRenderers.clear();
    for (auto& m : destroyMeshFilters) DestroyObject(m.get());
    destroyMeshFilters.clear();
}

void HUDContext::UpdateBeforeRender() {
    ++UpdateCounter();
    DestroyQueued();
    auto run = [](HUDIndexedSet& fresh, HUDIndexedSet& processing, bool material) {
        processing.Clear();
        fresh.Swap(processing);
        // Walk by position: a rebuild may remove later graphics (destroyed ones leave the set).
        for (std::size_t i = 0; i < processing.size(); ++i) {
            HUDGraphic* g = processing.items()[i];
            if (!g->IsAlive()) continue;
            try {
                if (material)
                    g->UpdateMaterial();
                else
                    g->UpdateVertices();
            } catch (const std::exception& e) {
                Zemble::Debug::LogException(e, g->transform());
            } catch (...) {
                Zemble::Debug::LogError(std::string("HUD graphic rebuild failed: ") + g->gameObject()->name(), g->transform());
            }
        }
        processing.Clear();
    };
    run(materialDirty, materialProcessing, true);
    run(verticesDirty, verticesProcessing, false);
}

void HUDContext::Dispose() {
    ++DisposeCounter();
    DestroyQueued();
    materialDirty.Clear();
    verticesDirty.Clear();
    materialProcessing.Clear();
    verticesProcessing.Clear();
    HUDContext*& current = Current();
    if (current == this) current = nullptr;
    delete this;
}
