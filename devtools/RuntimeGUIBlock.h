#pragma once
// The touch block under the visible developer window: the start-up scene's object
// "GameRoot/UILayer/RuntimeGUIBlock" and its child "Block", moved and sized to the window so
// that the game's own UI does not receive touches there. Without the object nothing is shown.
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Rect.h"
#include "platform/ui/RectTransform.h"

class RuntimeGUIBlock {
public:
    void Init();
    void SetBlockShown(bool show);
    void HideBlock();
    void SetBlockRect(const Zemble::Rect& rect, float scale);

    bool blockEnabled() const { return blockEnabled_; }
    bool blockShown() const { return blockShown_; }
    Zemble::RectTransform* blockRect() const { return blockRect_.get(); }

private:
    Zemble::Ref<Zemble::GameObject> blockObject_;
    Zemble::Ref<Zemble::RectTransform> blockRect_;
    bool blockEnabled_ = false;
    bool blockShown_ = false;
};
