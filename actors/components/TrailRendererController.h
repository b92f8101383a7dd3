#pragma once
// Keeps the trails below its object from drawing a streak across a jump: the scripts call
// RefreshTrailRender after moving the object abruptly, and a trail that moved 4 units or more
// since the last call is cleared.
#include <vector>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/TrailRenderer.h"

namespace Takrel {

struct TrailRendererItem {
    Zemble::Ref<Zemble::TrailRenderer> trail;
    Zemble::Vector3 lastPosition;
};
ZEMBLE_RECORD(TrailRendererItem, ZEMBLE_MEMBER(trail), ZEMBLE_MEMBER(lastPosition))

class TrailRendererController : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(TrailRendererController, Zemble::ScriptBehaviour)
public:
    void RefreshTrailRender();

    std::vector<TrailRendererItem> trails;

protected:
    void OnEnable() override;

private:
    bool collected_ = false;
};

} // namespace Takrel
