#pragma once
// The run-time class name of an object without its namespaces: the profiling sample names of
// steps, executers and features.
#include <string>
#include <typeinfo>

namespace Vesk::Rendering::SRP {

class PipelineTypeName {
public:
    static std::string Of(const std::type_info& type);
    template <class T>
    static std::string Of(const T& object) {
        return Of(typeid(object));
    }
};

} // namespace Vesk::Rendering::SRP
