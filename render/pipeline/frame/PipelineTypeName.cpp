#include "render/pipeline/frame/PipelineTypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Vesk::Rendering::SRP {

std::string PipelineTypeName::Of(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && text ? text.get() : type.name();
    // Template arguments may hold "::" too; only the part before them counts.
    size_t end = name.find('<');
    size_t cut = name.rfind("::", end == std::string::npos ? std::string::npos : end);
    if (cut != std::string::npos) name.erase(0, cut + 2);
    return name;
}

} // namespace Vesk::Rendering::SRP
