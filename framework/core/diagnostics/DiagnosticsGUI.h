#pragma once
// The bench's composite controls, each one row (or column) of automatic layout that returns
// its new value on the same GUI event, and the small textures they show.
#include <array>
#include <string>
#include <vector>

#include "platform/engine/gui/GUIStyle.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/assets/Texture.h"

namespace Takrel {

class DiagnosticsGUI {
public:
    static const std::array<std::string, 2> ToggleTab;  // "ON", "OFF"

    // 22 x 22 white cross on clear (made again if it was destroyed).
    static Zemble::Ref<Zemble::Texture> CloseTexture();
    // Five 16 x 16 icons in anchor order: clear, then the lit top-left, top-right,
    // bottom-left and bottom-right quarters.
    static const std::vector<Zemble::GUIContent>& AnchorTab();
    // 1 x 1 white.
    static Zemble::Ref<Zemble::Texture> ChartBarTexture();

    // Label 200 wide, slider, a space of 10 and the value with two decimals.
    static float SliderLabel(float value, const std::string& label, float minimum, float maximum);
    // Label and an "ON" / "OFF" toolbar 200 wide; true when "ON" is selected.
    static bool Toggle(bool state, const std::string& label);
    // Label and the five anchor icons; the anchor value is the toolbar index.
    static int Anchor(int anchor, const std::string& label);
    static int Selection(int index, const std::string& label, const std::vector<std::string>& options);
    static bool CloseButton();
    // A column `maximum` high whose bar of `length` rises from the bottom.
    static void ChartPillar(float length, float maximum);
    // A bar of `length` in a background row `maximum` wide.
    static void Progress(float length, float maximum, float height);
};

} // namespace Takrel
