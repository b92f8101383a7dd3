#pragma once
// A developer window, opened and closed by the scripts, that shows and changes the render
// quality on the device: scene effect and water levels, the bloom options, the post-processing
// switches per UI and scene camera, HDR and colour formats and the main camera's resolutions.
// Drawn with the immediate-mode GUI over an input blocker in the screen's upper-left quarter.
#include <optional>

#include "platform/engine/core/Ref.h"
#include "platform/engine/gui/GUIStyle.h"

namespace Zemble {
class GameObject;
class RectTransform;
}

class QualityDebugWindow {
public:
    static void CreateDebugWindow();
    static void CloseDebugWindow();
    // One GUI pass of the window (the behaviour's OnGUI).
    static void OnGUI();

    // The start-up component's registered name and its scene object.
    static constexpr const char* kGameRoot = "GameRoot";
    // Forgets the blocker and the styles (tests).
    static void Reset();

private:
    static bool GameRootExists();
    static Zemble::GameObject* GetBaseView();
    static Zemble::RectTransform* Blocker(Zemble::GameObject* baseView);
    static void MakeStyles();

    // The input blocker: scripts may destroy the view it sits in.
    static inline Zemble::Ref<Zemble::RectTransform> uiBlock;
    static inline std::optional<Zemble::GUIStyle> headingStyle;
    static inline std::optional<Zemble::GUIStyle> optionStyle;
};
