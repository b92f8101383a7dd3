#pragma once
// Expands and collapses a row of items when the toggle on its object changes, with a notice dot
// that reflects the items' own dots.
#include <memory>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {
class GameObject;
}
namespace Twine::Tweening {
class FloatTweenRunner;
}

// One item of the row: the object whose width changes, the object that slides and fades with
// it, and the item's own notice dot.
struct ShrinkTransList {
    Zemble::Ref<Zemble::GameObject> gameObj;
    Zemble::Ref<Zemble::GameObject> move;
    Zemble::Ref<Zemble::GameObject> redPoint;
};

class ShrinkButton : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ShrinkButton, Zemble::ScriptBehaviour)
public:
    // Kills every running tween (without completing it) and forgets them.
    void ClearTween();
    // 1 when an item's own dot is active and its object is active in the hierarchy, else 0.
    int GetRedPoint() const;
    void CheckRedPoint();
    // The toggle's change handler.
    void OnToggleChanged(bool on);
    size_t runningTweens() const { return tweens_.size(); }
    const std::vector<std::shared_ptr<Twine::Tweening::FloatTweenRunner>>& tweens() const { return tweens_; }

    int normalWidth = 0;
    int spaceing = 0;
    float changeTime = 0.5f;
    Zemble::Ref<Zemble::GameObject> redPoint;
    std::vector<ShrinkTransList> transList;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Apply(bool on);
    std::vector<std::shared_ptr<Twine::Tweening::FloatTweenRunner>> tweens_;
    bool listening_ = false;
};
