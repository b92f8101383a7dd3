#pragma once
// Makes a root canvas's scaler match the height on screens wider than the reference resolution
// and the width otherwise, so nothing of the reference area is cut off.
#include "platform/ui/UIBehaviour.h"

class ResolutionAdapter : public Zemble::EventSystems::UIBehaviour {
    ZEMBLE_COMPONENT(ResolutionAdapter, Zemble::EventSystems::UIBehaviour)
public:
    // The match the scaler gets now (1 height, 0 width); nothing without a root canvas.
    void Adapt();

protected:
    void Start() override { Adapt(); }
};
