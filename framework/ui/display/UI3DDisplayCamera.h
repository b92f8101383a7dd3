#pragma once
// UI3DDisplayCamera: on the display camera's object. Before each cull of that camera it walks
// the model it serves (active children only), takes every enabled renderer over onto the
// display layer with a record, and keeps a cache of the transforms it visited so records are
// made only for new renderers. Handing it another model, or disabling it, restores the old one.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "framework/ui/display/UI3DDisplayRecord.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

struct RendererItem {
    bool IsExisted = false;
    Zemble::Ref<Zemble::Renderer> Renderer;
    Zemble::Ref<UI3DDisplayRecord> Record;
    // The walk that last visited the item (IsExisted holds for that walk only).
    uint32_t walk = 0;
};

class UI3DDisplayCamera : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UI3DDisplayCamera, Zemble::ScriptBehaviour)
public:
    Zemble::GameObject* DisplayObject() const { return displayObject.get(); }
    // A different model than the one served restores the old one's renderers first.
    void SetDisplayObject(Zemble::GameObject* value);
    int DisplayLayer() const { return displayLayer_; }
    void SetDisplayLayer(int value) { displayLayer_ = value; }

    void ResetRenderer(Zemble::Transform* transform);
    void RemoveFromCache(Zemble::Transform* transform);
    UI3DDisplayRecord* AddRecord(Zemble::Transform* transform, Zemble::Renderer* renderer);
    void UpdateCache(Zemble::Transform* transform);
    void OnPreCull() override;

    // Keyed by the transform's instance id.
    const std::unordered_map<int, RendererItem>& cache() const { return cache_; }

protected:
    void OnDisable() override;

private:
    // The cache item of `transform`, taken from the last walk's order when the same transform
    // is met at the same place (the common case: the model did not change), so a steady walk
    // needs no hash look-up; `added` tells a new item.
    inline RendererItem& ItemOf(Zemble::Transform* transform, bool& added);
    RendererItem& LookUpItem(Zemble::Transform* transform, bool& added);
    // Any erase from the cache makes the walk order's item pointers stale.
    void ForgetWalkOrder() { walkOrder_.clear(); }

    struct WalkStep {
        // Held, so no other object can take this identity while the step remembers it.
        Zemble::Ref<Zemble::Transform> transform;
        RendererItem* item = nullptr;  // into cache_ (its nodes stay put until erased)
    };

    Zemble::Ref<Zemble::GameObject> displayObject;
    int displayLayer_ = 0;
    std::unordered_map<int, RendererItem> cache_;
    std::vector<WalkStep> walkOrder_;
    size_t cursor_ = 0;
    uint32_t walk_ = 0;
    size_t visited_ = 0;
};

} // namespace Takrel
