#pragma once
// The game UI's share of the frame's first step: refreshes the HUD followers and HUD graphics
// once per frame before any camera, and disposes them with the pipeline. The pipeline reaches
// it through its module table, in which `Fill` writes the HUD step.
#include "render/pipeline/frame/IExecute.h"

namespace Vesk::Rendering::SRP {
struct PipelineModules;
}

class HUDDraw : public Vesk::Rendering::SRP::IExecute {
public:
    void Execute(Vesk::Rendering::SRP::ProcessStep step, Vesk::Rendering::SRP::PipelineContext& context) override;

    static HUDDraw& Instance();
    // Enters the HUD step in a module table start-up installs afterwards.
    static void Fill(Vesk::Rendering::SRP::PipelineModules& table);
};
