#include "framework/ui/display/UI3DDisplayCamera.h"

#include "framework/core/DictionaryExtensions.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UI3DDisplayCamera)

namespace Takrel {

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
    UpdateCache(model->transform());
    if (visited_ == cache_.size()) return;
    const uint32_t walk = walk_;
    DictionaryExtensions::RemoveAll(cache_, [walk](int, const RendererItem& item) { return item.walk != walk; });
}

void UI3DDisplayCamera::UpdateCache(Zemble::Transform* transform) {
    auto [it, added] = cache_.try_emplace(transform->GetInstanceID());
    RendererItem& item = it->second;
    if (added) {
        auto* renderer = transform->GetComponent<Zemble::Renderer>();
        if (renderer && renderer->enabled()) {
            item.Renderer = Zemble::Ref<Zemble::Renderer>(renderer);
            item.Record = Zemble::Ref<UI3DDisplayRecord>(AddRecord(transform, renderer));
        }
    } else if (Zemble::Renderer* renderer = item.Renderer.get(); renderer && !item.Record) {
        item.Record = Zemble::Ref<UI3DDisplayRecord>(AddRecord(transform, renderer));
    }
    if (item.walk != walk_) ++visited_;
    item.walk = walk_;
    item.IsExisted = true;
    if (Zemble::Renderer* renderer = item.Renderer.get(); renderer && item.Record) renderer->gameObject()->SetLayer(displayLayer_);
    for (int i = 0; i < transform->childCount(); ++i) {
        Zemble::Transform* child = transform->GetChild(i);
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
        if (auto it = cache_.find(transform->GetInstanceID()); it != cache_.end()) it->second.Record = Zemble::Ref<UI3DDisplayRecord>();
    }
    for (int i = 0; i < transform->childCount(); ++i) ResetRenderer(transform->GetChild(i));
}

void UI3DDisplayCamera::RemoveFromCache(Zemble::Transform* transform) {
    cache_.erase(transform->GetInstanceID());
    for (int i = 0; i < transform->childCount(); ++i) RemoveFromCache(transform->GetChild(i));
}

void UI3DDisplayCamera::OnDisable() {
    if (Zemble::GameObject* model = displayObject.get()) ResetRenderer(model->transform());
}

} // namespace Takrel
