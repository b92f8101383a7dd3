#pragma once
// Puts the LOD module into the pipeline's module table (start-up and disposal).
namespace Vesk::Rendering::SRP::LOD {

class LodLoadHook {
public:
    static void Run();
};

} // namespace Vesk::Rendering::SRP::LOD
