#include "devtools/pss.h"

#include "devtools/ProfilerTools.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/gui/GUI.h"
#include "platform/engine/gui/GUIPass.h"
#include "platform/engine/input/Screen.h"

ZEMBLE_REGISTER_COMPONENT(pss)

int32_t pss::GetUsedPssMemory() { return ProfilerTools::GetUsedMemory(); }

void pss::Start() { Zemble::GUIPass::EnsureInstalled(); }

void pss::OnGUI() {
    using namespace Zemble;
    elapsed_ += Time::deltaTime();
    if (elapsed_ > 1) {
        value_ = GetUsedPssMemory();
        elapsed_ = 0;
    }
    int h = Screen::height();
    GUIStyle style;
    style.alignment = TextAnchor::UpperLeft;
    style.fontSize = h * 2 / 30;
    style.normal.textColor = Color(0, 0, 0.5f, 1);
    GUI::Label(Rect(0, 0, float(Screen::width()), float(h * 2) / 100), GUIContent("pss is " + std::to_string(value_)), style);
}
