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

protected:
    // A docker setting changed from its controls: the text is rebuilt only when it differs.
    template <class Field, class Value>
    void StoreDockSetting(Field& field, Value value) {
        if (static_cast<Field>(value) != field) {
            field = static_cast<Field>(value);
            SetDockDirty(true);
        }
    }
    // The anchor and font-size controls every docker shows first.
    void DrawDockPlacement(DiagnosticsDockAnchor& anchor, int& fontSize, const std::string& anchorLabel);
};

} // namespace Takrel
