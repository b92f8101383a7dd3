#include "devtools/SettingWindow.h"

#include "boot/PlayerPrefHelper.h"
#include "devtools/DebugRuntimeGUI.h"
#include "devtools/RuntimeGUIMgr.h"
#include "platform/engine/gui/GUILayout.h"

void SettingWindow::Init() {
    target = &RuntimeGUIMgr::Instance().GetDebugGUI();
    target->windowScale = PlayerPrefHelper::GetFloat("debug_runtime_gui_window_scale", 1);
    lastScale = target->windowScale;
}

void SettingWindow::Draw() {
    using namespace Zemble;
    if (!target) return;
    GUILayout::Space(10);
    GUILayout::BeginHorizontal();
    const float scales[] = {1.0f, 0.9f, 0.8f, 0.7f};
    const char* labels[] = {"Scale X 1", "Scale X 0.9", "Scale X 0.8", "Scale X 0.7"};
    for (int i = 0; i < 4; ++i)
        if (GUILayout::Button(GUIContent(labels[i]), {GUILayout::Width(100), GUILayout::Height(40)}))
            target->windowScale = scales[i];
    GUILayout::EndHorizontal();
    target->windowScale =
        GUILayout::HorizontalSlider(target->windowScale, 0.7f, 1.0f, {GUILayout::MaxWidth(500), GUILayout::Height(100)});
}

void SettingWindow::Update() {
    if (!target || target->windowScale == lastScale) return;
    PlayerPrefHelper::SetFloat("debug_runtime_gui_window_scale", target->windowScale);
    lastScale = target->windowScale;
}
