/*
 * Keeps the renderers below the displayed model on the display layer and attaches a record
 * component to each one it tracks. Before culling, OnPreCull walks the active hierarchy, adds new
 * transforms to a cache keyed by instance ID and drops entries the walk did not reach. The order
 * of the previous walk is remembered, so an unchanged hierarchy is matched step by step without
 * cache look-ups. Changing the model or disabling the component removes the records again.
 */
#include "framework/ui/display/UI3DDisplayCamera.h"

#include <algorithm>

#include "framework/core/DictionaryExtensions.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UI3DDisplayCamera)

namespace Takrel {

// Setting the same model again keeps its records and cache; a different one or null cleans up the
// old model first.
void UI3DDisplayCamera::SetDisplayObject(Zemble::GameObject* value) {
    Zemble::GameObject* current = displayObject.get();
    if (current && current != value) {
        ResetRenderer(current->transform());
        RemoveFromCache(current->transform());
    }
    displayObject = Zemble::Ref<Zemble::GameObject>(value);
}

void UI3DDisplayCamera::OnPreCull() {
    Zemble::GameObject* model = displayObject.get();
    if (!model) return;
    // Items count as not existing until this walk visits them (a walk number instead of a pass
    // clearing every flag); a visited item with a renderer and a record goes back onto the
    // display layer as it is visited, the same end state as a pass after the removal.
    ++walk_;
    visited_ = 0;
    cursor_ = 0;
    UpdateCache(model->transform());
    // A walk shorter than the last leaves steps at the end that no longer belong to it.
    walkOrder_.resize(std::min(walkOrder_.size(), cursor_));
    // Equal counts mean every cached item was reached, so the sweep can be skipped.
    if (visited_ == cache_.size()) return;
    const uint32_t walk = walk_;
    DictionaryExtensions::RemoveAll(cache_, [walk](int, const RendererItem& item) { return item.walk != walk; });
    // The remembered steps point at cache items, some of which were just erased.
    ForgetWalkOrder();
}

// Tries the step remembered at the cursor and falls back to the cache when the transform there
// differs.
RendererItem& UI3DDisplayCamera::ItemOf(Zemble::Transform* transform, bool& added) {
    if (cursor_ < walkOrder_.size()) {
        WalkStep& step = walkOrder_[cursor_];
        if (step.transform.life().get() == transform->life().get()) {
            ++cursor_;
            added = false;
            return *step.item;
        }
    }
    return LookUpItem(transform, added);
}

RendererItem& UI3DDisplayCamera::LookUpItem(Zemble::Transform* transform, bool& added) {
    auto [it, isNew] = cache_.try_emplace(transform->GetInstanceID());
    added = isNew;
    WalkStep step{Zemble::Ref<Zemble::Transform>(transform), &it->second};
    // Replacing the mismatched step lets the next walk match at this position.
    if (cursor_ < walkOrder_.size()) walkOrder_[cursor_] = std::move(step);
    else walkOrder_.push_back(std::move(step));
    ++cursor_;
    return it->second;
}

void UI3DDisplayCamera::UpdateCache(Zemble::Transform* transform) {
    bool added = false;
    RendererItem& item = ItemOf(transform, added);
    Zemble::Renderer* renderer = item.Renderer.get();
    if (added) {
        // The renderer is searched for on the first visit only; if it is missing or disabled then,
        // the item stays without one while it is cached.
        renderer = transform->GetComponent<Zemble::Renderer>();
        if (renderer && renderer->enabled()) {
            item.Renderer = Zemble::Ref<Zemble::Renderer>(renderer);
            item.Record = Zemble::Ref<UI3DDisplayRecord>(AddRecord(transform, renderer));
        } else {
            renderer = nullptr;
        }
    } else if (renderer && !item.Record) {
        // A known renderer loses its record when OnDisable resets the model; the next walk
        // attaches it again.
        item.Record = Zemble::Ref<UI3DDisplayRecord>(AddRecord(transform, renderer));
    }
    if (item.walk != walk_) ++visited_;
    item.walk = walk_;
    item.IsExisted = true;
    // The renderer was found on this transform's object.
    if (renderer && item.Record) transform->gameObject()->SetLayer(displayLayer_);
    const std::vector<Zemble::Transform*>& children = transform->children();
    for (size_t i = 0; i < children.size(); ++i) {
        Zemble::Transform* child = children[i];
        // Inactive children are not visited, so their whole subtree drops out of the cache after
        // this walk.
        if (child->gameObject()->activeSelf()) UpdateCache(child);
    }
}

UI3DDisplayRecord* UI3DDisplayCamera::AddRecord(Zemble::Transform* transform, Zemble::Renderer* renderer) {
    if (auto* existing = transform->GetComponent<UI3DDisplayRecord>()) return existing;
    auto* record = renderer->gameObject()->AddComponent<UI3DDisplayRecord>();
    record->SetHideFlags(Zemble::HideFlags::DontSave);
    record->Initialize(renderer, this);
    renderer->gameObject()->SetLayer(displayLayer_);
    return record;
}

void UI3DDisplayCamera::ResetRenderer(Zemble::Transform* transform) {
    if (transform->GetComponent<Zemble::Renderer>()) {
        if (auto* record = transform->GetComponent<UI3DDisplayRecord>()) {
            record->ManualDestroy();
            Zemble::Object::DestroyImmediate(record);
        }
        // The item outlives the record, so its reference is cleared for UpdateCache to see that a
        // new one is needed.
        if (auto it = cache_.find(transform->GetInstanceID()); it != cache_.end()) it->second.Record = Zemble::Ref<UI3DDisplayRecord>();
    }
    for (int i = 0; i < transform->childCount(); ++i) ResetRenderer(transform->GetChild(i));
}

void UI3DDisplayCamera::RemoveFromCache(Zemble::Transform* transform) {
    // The walk order must go before the erasing, as its steps hold pointers to the items.
    ForgetWalkOrder();
    cache_.erase(transform->GetInstanceID());
    for (int i = 0; i < transform->childCount(); ++i) RemoveFromCache(transform->GetChild(i));
}

// The model and cache are kept, so walking can resume after enabling.
void UI3DDisplayCamera::OnDisable() {
    if (Zemble::GameObject* model = displayObject.get()) ResetRenderer(model->transform());
}

} // namespace Takrel
