#pragma once
// Registers the asset-defined feature types with their serialised fields, so feature assets
// load from their documents. Once per process; later calls do nothing.
namespace Vesk::Rendering::SRP {

class FeatureDataTypes {
public:
    static void Register();
};

} // namespace Vesk::Rendering::SRP
