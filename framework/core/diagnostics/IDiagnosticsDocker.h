#pragma once
// A corner text of the diagnostics overlay.
#include <string>

#include "framework/core/diagnostics/DiagnosticsDockAnchor.h"

namespace Takrel {

class IDiagnosticsDocker {
public:
    virtual ~IDiagnosticsDocker() = default;
    virtual DiagnosticsDockAnchor DockAnchor() const = 0;
    // True when the text must be rebuilt.
    virtual bool DockDirty() const = 0;
    virtual void SetDockDirty(bool dirty) = 0;
    // Rich text that starts with a size tag.
    virtual std::string GetDockText() = 0;
};

} // namespace Takrel
