#pragma once
// The render modules' load hook: fills the pipeline's table of calls into the modules. Runs
// once at application load, before the pipeline engine starts.
namespace Vesk::Rendering::SRP {
struct PipelineModules;
}

namespace Vesk::Rendering::SRP::Modules {

class ModulesLoadHook {
public:
    // Writes its entries into the table start-up installs afterwards.
    static void Run(PipelineModules& table);
};

} // namespace Vesk::Rendering::SRP::Modules
