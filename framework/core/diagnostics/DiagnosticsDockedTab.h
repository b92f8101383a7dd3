#pragma once
// A bench tab that also writes a corner text: the docker's placement settings, its dirty flag
// and text buffer, and the titled boxes its tab is drawn in.
#include <string>

#include "framework/core/diagnostics/IDiagnosticsDocker.h"
#include "framework/core/diagnostics/IDiagnosticsTab.h"

namespace Takrel {

class DiagnosticsDockedTab : public IDiagnosticsTab, public IDiagnosticsDocker {
public:
    DiagnosticsDockAnchor dockAnchor = DiagnosticsDockAnchor::None;
    int dockFontSize = 12;

    DiagnosticsDockAnchor DockAnchor() const override { return dockAnchor; }
    bool DockDirty() const override { return dockDirty_; }
    void SetDockDirty(bool dirty) override { dockDirty_ = dirty; }

protected:
    // A title, then `draw`'s controls in a text-area box.
    template <class Draw>
    static void Section(const char* title, Draw draw) {
        BeginSection(title);
        draw();
        EndSection();
    }

    bool dockDirty_ = true;
    std::string textBuilder_;

private:
    static void BeginSection(const char* title);
    static void EndSection();
};

} // namespace Takrel
