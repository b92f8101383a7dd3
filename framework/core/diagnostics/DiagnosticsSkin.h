#pragma once
// The twenty GUI styles of the diagnostics bench: copies of the current skin's styles with a
// dark, flat look of generated grey backgrounds. Made together on first use (inside a GUI
// event), again after an engine reset; a setter replaces a style for every later draw.
#include "platform/engine/gui/GUIStyle.h"

namespace Takrel {

#define TAKREL_DIAGNOSTICS_STYLE(Name)          \
    static Zemble::GUIStyle& Name();            \
    static void Set##Name(const Zemble::GUIStyle& style);

class DiagnosticsSkin {
public:
    TAKREL_DIAGNOSTICS_STYLE(BenchPanel)
    TAKREL_DIAGNOSTICS_STYLE(BenchTitle)
    TAKREL_DIAGNOSTICS_STYLE(BenchTitleLabel)
    TAKREL_DIAGNOSTICS_STYLE(BenchTabbar)
    TAKREL_DIAGNOSTICS_STYLE(BenchContent)
    TAKREL_DIAGNOSTICS_STYLE(BenchButton)
    TAKREL_DIAGNOSTICS_STYLE(BenchToggle)
    TAKREL_DIAGNOSTICS_STYLE(BenchSlider)
    TAKREL_DIAGNOSTICS_STYLE(BenchSliderThumb)
    TAKREL_DIAGNOSTICS_STYLE(CloseButton)
    TAKREL_DIAGNOSTICS_STYLE(AnchorToolbar)
    TAKREL_DIAGNOSTICS_STYLE(ChartPillar)
    TAKREL_DIAGNOSTICS_STYLE(ProgressBackground)
    TAKREL_DIAGNOSTICS_STYLE(Progress)
    TAKREL_DIAGNOSTICS_STYLE(MemoryTitleLabel)
    TAKREL_DIAGNOSTICS_STYLE(MemoryTotalLabel)
    TAKREL_DIAGNOSTICS_STYLE(MemoryUsedLabel)
    TAKREL_DIAGNOSTICS_STYLE(LogIcon)
    TAKREL_DIAGNOSTICS_STYLE(LogItemEvenLine)
    TAKREL_DIAGNOSTICS_STYLE(LogItemOddLine)
};

#undef TAKREL_DIAGNOSTICS_STYLE

} // namespace Takrel
