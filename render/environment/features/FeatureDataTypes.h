#pragma once
// Registers the asset-defined feature types and the flare layout with their serialised fields,
// so these assets load from their documents. Once per process; later calls do nothing.
namespace Vesk::Rendering::SRP {

class FeatureDataTypes {
public:
    static void Register();
};

} // namespace Vesk::Rendering::SRP
