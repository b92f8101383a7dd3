/*
 * Builds the overlay's GUI styles out of the engine's current skin and hands them out by name. The
 * accessors made by the macro all go through styles(), which calls Build on first use and again
 * when the engine generation changes. Getters return references into that one shared set, so a
 * change made through them or through a setter is seen by all users until the next rebuild
 * discards it.
 */
#include "framework/core/diagnostics/DiagnosticsSkin.h"

#include <memory>

#include "platform/engine/gui/TextureMaker.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/gui/GUI.h"

namespace Takrel {

using Zemble::Color;
using Zemble::GUIStyle;
using Zemble::RectOffset;

namespace {

// The macro below uses one name for both accessor and field, so a new style needs a field here, a
// block in Build, a macro line and its declaration in the class.
struct Styles {
    GUIStyle BenchPanel, BenchTitle, BenchTitleLabel, BenchTabbar, BenchContent, BenchButton, BenchToggle, BenchSlider,
        BenchSliderThumb, CloseButton, AnchorToolbar, ChartPillar, ProgressBackground, Progress, MemoryTitleLabel,
        MemoryTotalLabel, MemoryUsedLabel, LogIcon, LogItemEvenLine, LogItemOddLine;
};

Zemble::Ref<Zemble::Texture> Grey(float g) { return Zemble::Ref<Zemble::Texture>(TextureMaker::Gray(g)); }

// Works on a copy, so the edits in Build stay out of the skin that other GUI code draws with.
GUIStyle Copy(const GUIStyle& from, const char* name) {
    GUIStyle s = from;
    s.name = name;
    return s;
}

// Sets the three states of a control that is off; OnBackgrounds sets those of one that is on.
// States left unset keep what the skin's style had.
void Backgrounds(GUIStyle& s, float normal, float hover, float active) {
    s.normal.background = Grey(normal);
    s.hover.background = Grey(hover);
    s.active.background = Grey(active);
}

void OnBackgrounds(GUIStyle& s, float normal, float hover, float active) {
    s.onNormal.background = Grey(normal);
    s.onHover.background = Grey(hover);
    s.onActive.background = Grey(active);
}

void TextColors(GUIStyle& s, const Color& c) { s.normal.textColor = s.hover.textColor = s.active.textColor = c; }
void OnTextColors(GUIStyle& s, const Color& c) { s.onNormal.textColor = s.onHover.textColor = s.onActive.textColor = c; }

void Build(Styles& st) {
    const Zemble::GUISkin& skin = Zemble::GUI::skin();
    // Dim text marks tabs and toggles that are off, bright text marks selected tabs and push
    // buttons.
    const Color dim(0.6f, 0.6f, 0.6f, 1), bright(0.95f, 0.95f, 0.95f, 1);

    st.BenchPanel = Copy(skin.window, "BenchPanel");
    st.BenchPanel.padding = RectOffset(0, 0, 0, 0);
    st.BenchPanel.normal.background = Grey(0.114f);

    st.BenchTitle = Copy(skin.box, "BenchTitle");
    st.BenchTitle.border = RectOffset(0, 0, 0, 0);
    st.BenchTitle.margin = RectOffset(0, 0, 0, 10);
    st.BenchTitle.padding = RectOffset(0, 0, 5, 5);
    st.BenchTitle.normal.background = Grey(0.215f);

    st.BenchTitleLabel = Copy(skin.label, "BenchTitleLabel");
    st.BenchTitleLabel.alignment = Zemble::TextAnchor::MiddleCenter;
    st.BenchTitleLabel.fontStyle = Zemble::FontStyle::Bold;
    st.BenchTitleLabel.fontSize = 16;
    st.BenchTitleLabel.border = RectOffset(0, 0, 0, 0);
    st.BenchTitleLabel.margin = RectOffset(0, 0, 0, 0);
    st.BenchTitleLabel.padding = RectOffset(0, 0, 2, 0);

    st.BenchTabbar = Copy(skin.button, "BenchTabbar");
    Backgrounds(st.BenchTabbar, 0.27f, 0.35f, 0.55f);
    // The same grey three times: a selected tab does not react to hovering or pressing.
    OnBackgrounds(st.BenchTabbar, 0.44f, 0.44f, 0.44f);
    TextColors(st.BenchTabbar, dim);
    OnTextColors(st.BenchTabbar, bright);

    st.BenchContent = Copy(skin.box, "BenchContent");

    st.BenchButton = Copy(skin.button, "BenchButton");
    Backgrounds(st.BenchButton, 0.27f, 0.35f, 0.55f);
    TextColors(st.BenchButton, bright);

    st.BenchToggle = Copy(skin.button, "BenchToggle");
    Backgrounds(st.BenchToggle, 0.27f, 0.35f, 0.55f);
    // The on state turns the scheme round, with a light background and darker text, where the off
    // state has dim text on dark grey.
    OnBackgrounds(st.BenchToggle, 0.8f, 0.9f, 1.0f);
    TextColors(st.BenchToggle, dim);
    OnTextColors(st.BenchToggle, Color(0.45f, 0.45f, 0.45f, 1));

    st.BenchSlider = Copy(skin.horizontalSlider, "BenchSlider");
    st.BenchSlider.normal.background = Grey(0.33f);

    st.BenchSliderThumb = Copy(skin.horizontalSliderThumb, "BenchSliderThumb");
    // Much lighter than the 0.33 track, so the thumb stands out from it.
    Backgrounds(st.BenchSliderThumb, 0.77f, 0.87f, 0.97f);

    st.CloseButton = Copy(skin.button, "CloseButton");
    st.CloseButton.fixedHeight = 22;
    st.CloseButton.fixedWidth = 22;
    Backgrounds(st.CloseButton, 0.27f, 0.35f, 0.55f);
    TextColors(st.CloseButton, bright);

    st.AnchorToolbar = Copy(skin.button, "AnchorToolbar");
    // The zero border replaces the button's, so the plain background is stretched whole over the
    // 16 pixel cell instead of being cut into edges and centre.
    st.AnchorToolbar.border = RectOffset(0, 0, 0, 0);
    st.AnchorToolbar.margin = RectOffset(5, 5, 0, 0);
    st.AnchorToolbar.padding = RectOffset(0, 0, 0, 0);
    st.AnchorToolbar.fixedWidth = 16;
    st.AnchorToolbar.fixedHeight = 16;
    Backgrounds(st.AnchorToolbar, 0.15f, 0.25f, 0.35f);
    OnBackgrounds(st.AnchorToolbar, 0.4f, 0.5f, 0.6f);

    // Makes styles for plain filled areas. Zero border and padding let the grey fill the whole
    // rectangle, so a bar's drawn width equals the width asked for; only margin and shade differ
    // between the three users.
    auto imageLabel = [&](const char* name, RectOffset margin, float background) {
        GUIStyle s = Copy(skin.label, name);
        s.imagePosition = Zemble::ImagePosition::ImageOnly;
        s.border = RectOffset(0, 0, 0, 0);
        s.margin = margin;
        s.padding = RectOffset(0, 0, 0, 0);
        s.normal.background = Grey(background);
        return s;
    };
    st.ChartPillar = imageLabel("ChartPillar", RectOffset(2, 2, 0, 0), 1.0f);
    st.ProgressBackground = imageLabel("ProgressBackground", RectOffset(2, 2, 0, 0), 0.25f);
    st.Progress = imageLabel("Progress", RectOffset(0, 0, 0, 0), 0.5f);

    st.MemoryTitleLabel = Copy(skin.label, "MemoryTitleLabel");
    st.MemoryTitleLabel.fontSize = 16;
    st.MemoryTitleLabel.fontStyle = Zemble::FontStyle::Bold;
    st.MemoryTotalLabel = Copy(skin.label, "MemoryTotalLabel");
    st.MemoryTotalLabel.fontSize = 12;
    // Right alignment puts the total at the far end of the 200 wide row in DrawMemoryIndicator,
    // above the end of the bar.
    st.MemoryTotalLabel.alignment = Zemble::TextAnchor::MiddleRight;
    st.MemoryUsedLabel = Copy(skin.label, "MemoryUsedLabel");
    st.MemoryUsedLabel.fontSize = 12;

    st.LogIcon = Copy(skin.label, "LogIcon");
    st.LogIcon.imagePosition = Zemble::ImagePosition::ImageOnly;
    st.LogIcon.contentOffset = Zemble::Vector2(2, 2);
    // The fixed size holds the log icons to 16 by 16 whatever the size of their texture.
    st.LogIcon.fixedHeight = 16;
    st.LogIcon.fixedWidth = 16;

    // The two row styles start from an empty style, not from a skin copy, so they bring no border
    // or padding of a skin control. The shades 0.2 and 0.1 alternate by row index in the log tab.
    st.LogItemEvenLine = GUIStyle("LogItemEvenLine");
    st.LogItemEvenLine.normal.background = Grey(0.2f);
    st.LogItemOddLine = GUIStyle("LogItemOddLine");
    st.LogItemOddLine.normal.background = Grey(0.1f);
}

// Built on first use, since Build needs the GUI skin to exist. A rebuild destroys the old set, so
// references from the getters must not be kept across a change of engine generation.
Styles& styles() {
    static std::unique_ptr<Styles> st;
    static int generation = -1;
    if (!st || generation != Zemble::Engine::Generation()) {
        st = std::make_unique<Styles>();
        Build(*st);
        // Recorded last: if Build throws, the old number stays and the next call builds again
        // instead of returning a half-filled set.
        generation = Zemble::Engine::Generation();
    }
    return *st;
}

} // namespace

// The setter copies the given style into the shared set, so later changes to the caller's object
// have no effect here.
#define TAKREL_DIAGNOSTICS_STYLE_DEF(Name)                                  \
    GUIStyle& DiagnosticsSkin::Name() { return styles().Name; }           \
    void DiagnosticsSkin::Set##Name(const GUIStyle& style) { styles().Name = style; }

TAKREL_DIAGNOSTICS_STYLE_DEF(BenchPanel)
TAKREL_DIAGNOSTICS_STYLE_DEF(BenchTitle)
TAKREL_DIAGNOSTICS_STYLE_DEF(BenchTitleLabel)
TAKREL_DIAGNOSTICS_STYLE_DEF(BenchTabbar)
TAKREL_DIAGNOSTICS_STYLE_DEF(BenchContent)
TAKREL_DIAGNOSTICS_STYLE_DEF(BenchButton)
TAKREL_DIAGNOSTICS_STYLE_DEF(BenchToggle)
TAKREL_DIAGNOSTICS_STYLE_DEF(BenchSlider)
TAKREL_DIAGNOSTICS_STYLE_DEF(BenchSliderThumb)
TAKREL_DIAGNOSTICS_STYLE_DEF(CloseButton)
TAKREL_DIAGNOSTICS_STYLE_DEF(AnchorToolbar)
TAKREL_DIAGNOSTICS_STYLE_DEF(ChartPillar)
TAKREL_DIAGNOSTICS_STYLE_DEF(ProgressBackground)
TAKREL_DIAGNOSTICS_STYLE_DEF(Progress)
TAKREL_DIAGNOSTICS_STYLE_DEF(MemoryTitleLabel)
TAKREL_DIAGNOSTICS_STYLE_DEF(MemoryTotalLabel)
TAKREL_DIAGNOSTICS_STYLE_DEF(MemoryUsedLabel)
TAKREL_DIAGNOSTICS_STYLE_DEF(LogIcon)
TAKREL_DIAGNOSTICS_STYLE_DEF(LogItemEvenLine)
TAKREL_DIAGNOSTICS_STYLE_DEF(LogItemOddLine)

} // namespace Takrel
