#pragma once
// Canvas: the root of a UI tree; the engine tells listeners before it renders the canvases.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/base/NamedDelegate.h"

namespace Zemble {

class Canvas : public Behaviour {
    ZEMBLE_COMPONENT(Canvas, Behaviour)
public:
    using WillRenderCanvases = NamedDelegate<struct WillRenderCanvasesTag, void()>;

    int sortingOrder = 0;
    bool overrideSorting = false;
};

} // namespace Zemble
