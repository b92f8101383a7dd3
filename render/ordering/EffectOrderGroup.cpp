/*
 * Spreads effects of different names over separate sorting ranges by handing each new name the
 * next offset and keeping it in a class-wide table.
 */
#include "render/ordering/EffectOrderGroup.h"

#include "platform/engine/core/GameObject.h"
#include "framework/core/IntRange.h"
#include "platform/engine/render/Renderer.h"
#include "render/ordering/ObjectNameMgr.h"

void EffectOrderGroup::RefreshRenderOrder(Zemble::GameObject* obj) {
    if (!obj) return;
    const std::string& name = ObjectNameMgr::Instance().GetObjectName(obj);
    if (emptyNames_.count(name)) return;
    bool isNew = false;
    int offset = 0;
    if (auto it = nameOffsets_.find(name); it != nameOffsets_.end()) {
        offset = it->second;
    } else {
        offset = nextOffset_;
        nameOffsets_.emplace(name, offset);
        isNew = true;
    }
    std::vector<Zemble::Renderer*> renderers = obj->GetComponentsInChildren<Zemble::Renderer>(true);
    if (renderers.empty()) {
        // Returning here leaves nextOffset_ where it was, so a new name without renderers uses up
        // no offset and the next new name gets the same number.
        emptyNames_.insert(name);
        return;
    }
    for (Zemble::Renderer* r : renderers) {
        // A template's order may lie at the int range's end already.
        if (r) r->sortingOrder = Takrel::SaturatingAdd(r->sortingOrder, offset);
    }
    if (isNew) {
        nextOffset_ += 10;
        // The last offset before the wrap is 29990: adding 10 gives 30000, which is above the
        // limit.
        if (nextOffset_ > 29999) nextOffset_ = -30000;
    }
}

void EffectOrderGroup::OnGameStop() {
    nextOffset_ = 0;
    nameOffsets_.clear();
}
