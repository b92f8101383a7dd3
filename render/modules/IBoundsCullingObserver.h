#pragma once
// The owner of a screen-size culled bounds entry: told the new visibility with its own index,
// and answers the work it cost, which the culling walk charges to its budget.
#include <cstdint>

namespace Vesk::Rendering::SRP::Modules {

class IBoundsCullingObserver {
public:
    virtual ~IBoundsCullingObserver() = default;
    virtual int32_t OnCullingInvoke(bool visible, int32_t index) = 0;
};

} // namespace Vesk::Rendering::SRP::Modules
