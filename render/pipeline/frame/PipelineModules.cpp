#include "render/pipeline/frame/PipelineModules.h"

namespace Vesk::Rendering::SRP {

PipelineModules& PipelineModules::Get() {
    static PipelineModules* table = new PipelineModules();  // read by frames until the process ends
    return *table;
}

void PipelineModules::Install(PipelineModules table) { Get() = std::move(table); }

void PipelineModules::Reset() { Get() = PipelineModules(); }

} // namespace Vesk::Rendering::SRP
