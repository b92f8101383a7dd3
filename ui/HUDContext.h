#pragma once
// The HUD graphics' rebuild queue: material and mesh rebuilds are collected and run once per
// frame, before any camera renders. The sets are double-buffered, so a graphic dirtied during
// the pass is rebuilt on the next frame; one graphic's failing rebuild is logged and the rest
// go on. Renderers and mesh filters of destroyed graphics are destroyed at the same moment.
#include <unordered_map>
#include <vector>

#include "platform/engine/core/Ref.h"

namespace Zemble {
class Object;
}
class HUDGraphic;
class HUDText;
namespace Zemble {
class Font;
class Material;
class Texture;
}

// A list without duplicates, with an index for removal.
class HUDIndexedSet {
public:
    bool Add(HUDGraphic* g);
    bool Remove(HUDGraphic* g);
    bool Contains(HUDGraphic* g) const { return index_.count(g) != 0; }
    std::size_t size() const { return items_.size(); }
    const std::vector<HUDGraphic*>& items() const { return items_; }
    void Clear() {
        items_.clear();
        index_.clear();
    }
    void Swap(HUDIndexedSet& other) {
        items_.swap(other.items_);
        index_.swap(other.index_);
    }

private:
    std::vector<HUDGraphic*> items_;
    std::unordered_map<HUDGraphic*, std::size_t> index_;
};

class HUDContext {
public:
    static HUDContext& Instance();

    void RegisterMaterialRebuild(HUDGraphic* graphic);
    void RegisterVerticesRebuild(HUDGraphic* graphic);
    void UnregisterGraphic(HUDGraphic* graphic);
    void QueueRendererDestroy(Zemble::Object* renderer);
    void QueueMeshFilterDestroy(Zemble::Object* meshFilter);

    // A copy of the pipeline's HUD material (hidden, hide flags 3) showing texture; null when
    // the active pipeline offers none.
    static Zemble::Material* CreateHUDMaterial(Zemble::Texture* texture);
    // Clears the main texture and destroys the material (at once when not playing).
    static void DestroyHUDMaterial(Zemble::Material* material);

    // Texts by font, for the font-texture-rebuilt event: the first tracked font subscribes,
    // the last one removed unsubscribes.
    void TrackText(HUDText* text);
    void UntrackText(HUDText* text);
    // Every tracked text of that font is told its font texture changed.
    void OnFontTextureRebuilt(Zemble::Font* font);
    bool subscribedToFontRebuilds() const { return subscribed_; }
    std::size_t trackedFontCount() const { return textsByFont.size(); }

    void UpdateBeforeRender();
    // Destroys the queued objects, clears every set and drops the queue.
    void Dispose();

    bool MaterialPending(HUDGraphic* g) const { return materialDirty.Contains(g); }
    bool VerticesPending(HUDGraphic* g) const { return verticesDirty.Contains(g); }

    // How often the pipeline refreshed and disposed the queue (kept across disposals).
    int updateCount() const { return UpdateCounter(); }
    int disposeCount() const { return DisposeCounter(); }
    void ResetCounts() { UpdateCounter() = DisposeCounter() = 0; }

private:
    HUDContext() = default;
    void DestroyQueued();
    static int& UpdateCounter();
    static int& DisposeCounter();

    std::vector<Zemble::Ref<Zemble::Object>> destroyRenderers;
    std::vector<Zemble::Ref<Zemble::Object>> destroyMeshFilters;
    HUDIndexedSet materialDirty, materialProcessing;
    HUDIndexedSet verticesDirty, verticesProcessing;
    // Insertion order kept; few fonts, so a list. By handle: a font goes with its bundle while
    // its texts live on, and a text whose font went is found by the text.
    std::vector<std::pair<Zemble::Ref<Zemble::Font>, std::vector<Zemble::Ref<HUDText>>>> textsByFont;
    bool subscribed_ = false;
};
