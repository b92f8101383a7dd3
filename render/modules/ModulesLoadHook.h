#pragma once
// The render modules' load hook: fills the pipeline's table of calls into the modules. Runs
// once at application load, before the pipeline engine starts.
namespace Vesk::Rendering::SRP::Modules {

class ModulesLoadHook {
public:
    static void Run();
};

} // namespace Vesk::Rendering::SRP::Modules
