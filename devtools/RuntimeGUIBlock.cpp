/*
 * Finds the blocking UI object in the scene and keeps its child aligned with a developer window.
 * Init looks the objects up and fixes whether blocking is enabled; views then call SetBlockRect
 * while they draw.
 */
#include "devtools/RuntimeGUIBlock.h"

#include "devtools/RuntimeGUIMgr.h"
#include "platform/engine/core/Transform.h"

void RuntimeGUIBlock::Init() {
    Zemble::GameObject* object = Zemble::GameObject::Find("GameRoot/UILayer/RuntimeGUIBlock");
    blockObject_ = object;
    if (!object) return;
    blockEnabled_ = RuntimeGUIMgr::Instance().IsGUIOpening();
    object->SetActive(blockEnabled_);
    blockShown_ = blockEnabled_;
    Zemble::Transform* child = object->transform()->Find("Block");
    blockRect_ = child ? child->gameObject()->GetComponent<Zemble::RectTransform>() : nullptr;
}

void RuntimeGUIBlock::SetBlockShown(bool show) {
    // The last state is remembered so that SetActive is called on a change, not on each GUI event.
    if (show == blockShown_ || !blockRect_) return;
    blockRect_->gameObject()->SetActive(show);
    blockShown_ = show;
}

void RuntimeGUIBlock::HideBlock() {
    if (blockRect_) SetBlockShown(false);
}

void RuntimeGUIBlock::SetBlockRect(const Zemble::Rect& rect, float scale) {
    if (!blockEnabled_ || !blockRect_) return;
    SetBlockShown(true);
    blockRect_->SetSizeDelta(Zemble::Vector2(rect.width, rect.height));
    // GUI coordinates grow downwards and anchored positions upwards, hence the minus: a rect at
    // (10, 20) with scale 2 goes to (20, -40). The size is left unscaled above because the local
    // scale below enlarges it.
    blockRect_->SetAnchoredPosition(Zemble::Vector2(rect.x * scale, -rect.y * scale));
    blockRect_->transform()->SetLocalScale(Zemble::Vector3(scale, scale, scale));
}
