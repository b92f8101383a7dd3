#pragma once
// Raises the global "_MapDiffuseFade" switch while enabled. Any instance disabled lowers it,
// whatever the others.
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class CGMapDiffuseFade : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(CGMapDiffuseFade, Zemble::ScriptBehaviour)
public:
    CGMapDiffuseFade();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int mapDiffuseFade_;
};

} // namespace Takrel
