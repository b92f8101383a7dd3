#pragma once
// A shader-pass tag value ("Forward", "SRPDefaultUnlit" ...) interned process-wide, so that
// passes are matched by number.
#include <string>
#include <string_view>

namespace Zemble {

struct ShaderTagId {
    int id = 0;  // 0: no tag

    ShaderTagId() = default;
    explicit ShaderTagId(std::string_view name);
    static const ShaderTagId none;

    // The interned text of an id ("" for none or an unknown id).
    std::string name() const;
    friend bool operator==(ShaderTagId, ShaderTagId) = default;
    friend auto operator<=>(ShaderTagId, ShaderTagId) = default;
};

} // namespace Zemble
