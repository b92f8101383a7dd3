#pragma once
// The developer windows' label styles (font size 16, coloured text). They exist only after
// Init; each Init makes them anew.
#include <memory>

#include "platform/engine/gui/GUIStyle.h"

class RuntimeGUIStyle {
public:
    static void Init();
    static bool IsReady() { return white_ != nullptr; }
    static const Zemble::GUIStyle& White();
    static const Zemble::GUIStyle& Red();
    static const Zemble::GUIStyle& Green();
    static const Zemble::GUIStyle& Yellow();
    // How many times the styles were made (tests see a repeated open).
    static int Generation() { return generation_; }
    static void Reset();

private:
    static inline std::unique_ptr<Zemble::GUIStyle> white_, red_, green_, yellow_;
    static inline int generation_ = 0;
};
