#pragma once
// Puts the LOD module into the pipeline's module table (start-up and disposal).
namespace Vesk::Rendering::SRP {
struct PipelineModules;
}

namespace Vesk::Rendering::SRP::LOD {

class LodLoadHook {
public:
    // Writes its entries into the table start-up installs afterwards.
    static void Run(PipelineModules& table);
};

} // namespace Vesk::Rendering::SRP::LOD
