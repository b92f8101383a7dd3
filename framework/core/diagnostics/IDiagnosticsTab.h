#pragma once
// A tab of the diagnostics bench.
#include <string>

namespace Takrel {

class IDiagnosticsTab {
public:
    virtual ~IDiagnosticsTab() = default;
    virtual std::string TabName() const = 0;
    // Lays out the tab's content inside the bench's content area.
    virtual void DrawTab() = 0;
};

} // namespace Takrel
