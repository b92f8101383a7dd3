#pragma once
// Forces one sorting order onto every renderer on its object and below it (inactive ones too),
// as found when the component is created.
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {
class Renderer;
}

namespace Takrel {

class SortingOrderOverrider : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(SortingOrderOverrider, Zemble::ScriptBehaviour)
public:
    int sortingOrder = 0;

    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) {
        sortingOrder = value;
        UpdateSortingOrder();
    }
    void UpdateSortingOrder();

protected:
    void Awake() override;

private:
    std::vector<Zemble::Ref<Zemble::Renderer>> renderers_;
    bool collected_ = false;
};

} // namespace Takrel
