/*
 * Collects HUD graphics whose material or mesh is out of date and rebuilds them in
 * UpdateBeforeRender, after destroying the objects queued since the last call. The sets hold raw
 * pointers, so a graphic must go through UnregisterGraphic before its memory is freed. A second
 * part lists texts by font and passes the engine's font-texture event on to them. The context is
 * created on first use and deletes itself in Dispose, so a reference from Instance must not be
 * kept across that call.
 */
#include "ui/HUDContext.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/assets/Font.h"
#include "platform/engine/assets/Material.h"
#include "ui/GameUIServices.h"
#include "ui/HUDGraphic.h"
#include "ui/HUDText.h"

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

// index_ maps each graphic to its position in items_, and both must change together. Null and
// duplicates are refused, so marking a graphic many times costs one rebuild.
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
    // The position was copied first because this erase makes the iterator invalid. Removing B from
    // A, B, C, D then gives C position 1 and D position 2.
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
    // The swap sends marks made during the walk to the other set. Without it, a graphic that marks
    // itself again while being rebuilt would be refused as a duplicate, then lost in the closing
    // Clear.
    auto run = [](HUDIndexedSet& fresh, HUDIndexedSet& processing, bool material) {
        processing.Clear();
        fresh.Swap(processing);
        // Walk by position: a rebuild may remove later graphics (destroyed ones leave the set).
        for (std::size_t i = 0; i < processing.size(); ++i) {
            HUDGraphic* g = processing.items()[i];
            if (!g->IsAlive()) continue;
            // A graphic whose rebuild throws is not queued again here; it waits until something
            // marks it dirty.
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
    // Materials go first, so a mesh marked dirty by a material rebuild is still done in this call.
    // A material marked by a mesh rebuild waits for the next one.
    run(materialDirty, materialProcessing, true);
    run(verticesDirty, verticesProcessing, false);
}

Zemble::Material* HUDContext::CreateHUDMaterial(Zemble::Texture* texture) {
    Zemble::Material* source = GameUIServices::hudMaterial();
    if (!source) return nullptr;
    // A copy per call, because setting the texture on the source would change it for every user.
    // The caller hands the copy to DestroyHUDMaterial when done.
    Zemble::Material* copy = Zemble::Material::Create(*source);
    copy->SetHideFlags(Zemble::HideFlags::HideInHierarchy | Zemble::HideFlags::HideInInspector);
    copy->SetTexture("_MainTex", texture);
    return copy;
}

void HUDContext::DestroyHUDMaterial(Zemble::Material* material) {
    if (!material) return;
    material->SetTexture("_MainTex", nullptr);
    DestroyObject(material);
}

namespace {
// The variable's own address serves as a unique key, so unsubscribing can name the handler with an
// empty lambda.
const void* const kFontRebuildKey = &kFontRebuildKey;
}

// This only adds: a text that changes its font without UntrackText first stays listed under the
// old font too.
void HUDContext::TrackText(HUDText* text) {
    Zemble::Font* font = text ? text->font() : nullptr;
    if (!font) return;
    auto it = std::find_if(textsByFont.begin(), textsByFont.end(), [font](const auto& e) { return e.first.get() == font; });
    if (it == textsByFont.end()) {
        textsByFont.emplace_back(Zemble::Ref<Zemble::Font>(font), std::vector<Zemble::Ref<HUDText>>{});
        it = textsByFont.end() - 1;
    }
    const Zemble::Ref<HUDText> handle(text);
    if (std::find(it->second.begin(), it->second.end(), handle) == it->second.end()) it->second.push_back(handle);
    if (!subscribed_) {
        subscribed_ = true;
        // One handler serves all fonts. It looks the context up when called instead of capturing
        // this, so it holds no pointer to a deleted context.
        Zemble::Font::textureRebuilt += Zemble::Font::TextureRebuiltEvent(Zemble::Font::TextureRebuiltEvent::Base::FromKey(
            kFontRebuildKey, [](Zemble::Font* f) { HUDContext::Instance().OnFontTextureRebuilt(f); }));
    }
}

void HUDContext::UntrackText(HUDText* text) {
    if (!text) return;
    // Looked for under every font: the text's font may have been freed since it was tracked.
    const Zemble::Ref<HUDText> handle(text);
    // Handles whose text is gone are swept out in the same walk.
    for (auto& [font, texts] : textsByFont) std::erase_if(texts, [&](const Zemble::Ref<HUDText>& t) { return t == handle || !t; });
    // With t1 under fonts A and B and t2 under B, untracking t1 drops A and keeps B with t2;
    // untracking t2 then empties the list and ends the subscription.
    std::erase_if(textsByFont, [](const auto& e) { return !e.first || e.second.empty(); });
    if (textsByFont.empty() && subscribed_) {
        subscribed_ = false;
        Zemble::Font::textureRebuilt -= Zemble::Font::TextureRebuiltEvent(Zemble::Font::TextureRebuiltEvent::Base::FromKey(
            kFontRebuildKey, [](Zemble::Font*) {}));
    }
}

void HUDContext::OnFontTextureRebuilt(Zemble::Font* font) {
    if (!font) return;
    auto it = std::find_if(textsByFont.begin(), textsByFont.end(), [font](const auto& e) { return e.first.get() == font; });
    if (it == textsByFont.end()) return;
    // A copy: a text may untrack itself, or destroy another, while told.
    const std::vector<Zemble::Ref<HUDText>> texts = it->second;
    for (const Zemble::Ref<HUDText>& t : texts)
        if (HUDText* live = t.get(); live && live->IsAlive()) live->FontTextureChanged();
}

void HUDContext::Dispose() {
    ++DisposeCounter();
    DestroyQueued();
    materialDirty.Clear();
    verticesDirty.Clear();
    materialProcessing.Clear();
    verticesProcessing.Clear();
    // The event outlives this context, and its handler would create a new one through Instance.
    if (subscribed_)
        Zemble::Font::textureRebuilt -= Zemble::Font::TextureRebuiltEvent(Zemble::Font::TextureRebuiltEvent::Base::FromKey(
            kFontRebuildKey, [](Zemble::Font*) {}));
    HUDContext*& current = Current();
    if (current == this) current = nullptr;
    // No member may be touched after this; the shared pointer was cleared first so that the next
    // Instance call builds an empty context.
    delete this;
}
