#pragma once
// The guide mask's camera image pass: after post-processing, the camera's frame goes through
// the mask's material, so the darkened screen with its spotlight covers the whole picture.
#include "platform/engine/core/Ref.h"
#include "render/pipeline/frame/IFeature.h"

class GuideMask;

class GuideMaskPass : public Vesk::Rendering::SRP::IFeature {
public:
    explicit GuideMaskPass(GuideMask* owner);

    void Execute(Vesk::Rendering::SRP::ProcessStep, Vesk::Rendering::SRP::PipelineContext&) final {}
    bool TakesSteps() const final { return false; }
    // Reads the owner's material at each run: scripts may set another one meanwhile.
    void Execute(Vesk::Rendering::SRP::PassEvent passEvent, Vesk::Rendering::SRP::PipelineContext& context) override;
    Vesk::Rendering::SRP::AttributeFlag GetAttributeFlag(Vesk::Rendering::SRP::PipelineContext&) override {
        return Vesk::Rendering::SRP::AttributeFlag::Intermediate;
    }

private:
    Zemble::Ref<GuideMask> owner_;
};
