#pragma once
// Scales a raw image so that it covers its full-screen parent: with is_limit_scale it is scaled
// up or down to cover; without, only an image smaller than the parent is scaled up.
#include "platform/engine/core/Ref.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UIBehaviour.h"

class ResolutionImageAdapter : public Zemble::EventSystems::UIBehaviour {
    ZEMBLE_COMPONENT(ResolutionImageAdapter, Zemble::EventSystems::UIBehaviour)
public:
    void Fit();

    // Serialised.
    Zemble::Ref<Zemble::UI::RawImage> rawimage;
    bool is_limit_scale = false;

protected:
    void Start() override;
    void Update() override { Fit(); }
};
