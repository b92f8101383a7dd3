#pragma once
// Registers the pipeline's assets and settings as data types, so a bundle can carry them.
namespace Vesk::Rendering::SRP {

class PipelineDataTypes {
public:
    // Once; later calls do nothing.
    static void Register();
};

} // namespace Vesk::Rendering::SRP
