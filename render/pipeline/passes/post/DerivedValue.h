#pragma once
// A value worked out from a volume parameter's value, worked out again only when that value
// changes. Inputs compare by their bytes, so the smallest edit counts.
#include <cstring>
#include <type_traits>

namespace Vesk::Rendering::SRP {

template <class In, class Out>
class DerivedValue {
    static_assert(std::is_trivially_copyable_v<In>, "inputs compare by their bytes");

public:
    template <class Compute>
    const Out& Get(const In& in, Compute compute) {
        if (!valid_ || std::memcmp(&in, &in_, sizeof(In)) != 0) {
            std::memcpy(&in_, &in, sizeof(In));
            out_ = compute(in);
            valid_ = true;
        }
        return out_;
    }

private:
    In in_{};
    Out out_{};
    bool valid_ = false;
};

} // namespace Vesk::Rendering::SRP
