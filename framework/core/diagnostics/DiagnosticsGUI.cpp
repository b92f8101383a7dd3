/*
 * Builds the bench's rows and columns from GUILayout calls and makes their textures on first use.
 * The controls keep no state of their own: each takes the current value and returns the one to
 * store, so the caller must assign the result. Every layout group opened in a method is closed in
 * that method, which keeps callers' layout balanced.
 */
#include "framework/core/diagnostics/DiagnosticsGUI.h"

#include <algorithm>

#include "platform/engine/gui/TextureMaker.h"
#include "framework/core/diagnostics/DiagnosticsSkin.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/gui/GUILayout.h"

namespace Takrel {

using Zemble::Color;
using Zemble::GUIContent;
using Zemble::GUILayout;
using Zemble::Ref;
using Zemble::Texture;

const std::array<std::string, 2> DiagnosticsGUI::ToggleTab = {"ON", "OFF"};

namespace {

// A function-local static is constructed on the first call, whatever the order in which other
// globals are initialized.
Ref<Texture>& closeTexture() {
    static Ref<Texture> t;
    return t;
}
Ref<Texture>& chartBarTexture() {
    static Ref<Texture> t;
    return t;
}

} // namespace

Ref<Texture> DiagnosticsGUI::CloseTexture() {
    // An empty Ref covers both the first call and a texture destroyed since, so callers should ask
    // again rather than keep the result for long.
    if (!closeTexture()) closeTexture() = Ref<Texture>(TextureMaker::Cross(22, 4, Color(1, 1, 1, 1), Color(0, 0, 0, 0)));
    return closeTexture();
}

const std::vector<GUIContent>& DiagnosticsGUI::AnchorTab() {
    static std::vector<GUIContent> icons;
    // One lost image is enough to rebuild the whole set, which keeps the icons' order intact.
    bool dead = icons.empty() || std::any_of(icons.begin(), icons.end(), [](const GUIContent& c) { return !c.image; });
    if (dead) {
        const Color white(1, 1, 1, 1), clear(0, 0, 0, 0);
        // The order must follow DiagnosticsDockAnchor, because Anchor uses the toolbar index as
        // the enum value; index 0, the clear icon, is None.
        icons = {GUIContent(Ref<Texture>(TextureMaker::Monochromatic(16, clear))),
                 GUIContent(Ref<Texture>(TextureMaker::CornerTopLeft(16, white, clear))),
                 GUIContent(Ref<Texture>(TextureMaker::CornerTopRight(16, white, clear))),
                 GUIContent(Ref<Texture>(TextureMaker::CornerBottomLeft(16, white, clear))),
                 GUIContent(Ref<Texture>(TextureMaker::CornerBottomRight(16, white, clear)))};
    }
    return icons;
}

Ref<Texture> DiagnosticsGUI::ChartBarTexture() {
    if (!chartBarTexture()) chartBarTexture() = Ref<Texture>(TextureMaker::Gray(1.0f));
    return chartBarTexture();
}

float DiagnosticsGUI::SliderLabel(float value, const std::string& label, float minimum, float maximum) {
    GUILayout::BeginHorizontal();
    GUILayout::Label(label, {GUILayout::Width(200)});
    value = GUILayout::HorizontalSlider(value, minimum, maximum, DiagnosticsSkin::BenchSlider(), DiagnosticsSkin::BenchSliderThumb());
    GUILayout::Space(10);
    // Shows the value after this event's drag, not the one passed in.
    GUILayout::Label(Zemble::Format("{0:F2}", value), {GUILayout::ExpandWidth(false)});
    GUILayout::EndHorizontal();
    return value;
}

bool DiagnosticsGUI::Toggle(bool state, const std::string& label) {
    GUILayout::BeginHorizontal();
    GUILayout::Label(label);
    // Index 0 is "ON" and 1 is "OFF", following ToggleTab; the return below relies on the same
    // order.
    int index = GUILayout::Toolbar(state ? 0 : 1, {GUIContent(ToggleTab[0]), GUIContent(ToggleTab[1])}, DiagnosticsSkin::BenchToggle(),
                                   {GUILayout::Width(200)});
    GUILayout::EndHorizontal();
    return index == 0;
}

int DiagnosticsGUI::Anchor(int anchor, const std::string& label) {
    GUILayout::BeginHorizontal();
    GUILayout::Label(label);
    // Picking the fourth icon returns 3, which is BottomLeft.
    int result = GUILayout::Toolbar(anchor, AnchorTab(), DiagnosticsSkin::AnchorToolbar());
    GUILayout::EndHorizontal();
    return result;
}

int DiagnosticsGUI::Selection(int index, const std::string& label, const std::vector<std::string>& options) {
    // Toolbar is given GUIContent items, so the strings are converted on each call; the result
    // indexes options.
    std::vector<GUIContent> contents(options.begin(), options.end());
    GUILayout::BeginHorizontal();
    GUILayout::Label(label);
    int result = GUILayout::Toolbar(index, contents, DiagnosticsSkin::BenchTabbar());
    GUILayout::EndHorizontal();
    return result;
}

bool DiagnosticsGUI::CloseButton() { return GUILayout::Button(GUIContent(CloseTexture()), DiagnosticsSkin::CloseButton()); }

void DiagnosticsGUI::ChartPillar(float length, float maximum) {
    GUILayout::BeginVertical({GUILayout::Height(maximum)});
    // The space pushes the bar to the bottom: with maximum 100 and length 30 it takes 70 and the
    // bar 30. This holds for lengths from 0 to maximum.
    GUILayout::Space(maximum - length);
    GUILayout::Label(GUIContent::none, DiagnosticsSkin::ChartPillar(), {GUILayout::Height(length)});
    GUILayout::EndVertical();
}

void DiagnosticsGUI::Progress(float length, float maximum, float height) {
    GUILayout::BeginHorizontal(DiagnosticsSkin::ProgressBackground(), {GUILayout::Width(maximum), GUILayout::Height(height)});
    GUILayout::Label(GUIContent::none, DiagnosticsSkin::Progress(), {GUILayout::Width(length), GUILayout::Height(height)});
    // Fills the rest of the row, so a length of 50 in a maximum of 200 leaves 150 of background.
    GUILayout::Space(maximum - length);
    GUILayout::EndHorizontal();
}

} // namespace Takrel
