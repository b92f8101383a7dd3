/*
 * Draws the build times and window buttons directly on the screen during a GUI event. The times
 * come from the login view by way of RuntimeGUIMgr, and the buttons ask RuntimeViewMgr to show a
 * window by name.
 */
#include "devtools/GameRuntimeGUI.h"

#include "devtools/RuntimeGUIMgr.h"
#include "devtools/RuntimeGUIStyle.h"
#include "devtools/RuntimeViewMgr.h"
#include "devtools/RuntimeViewName.h"
#include "platform/engine/gui/GUI.h"
#include "platform/engine/gui/GUILayout.h"

void GameRuntimeGUI::OnGUI() {
    using namespace Zemble;
    auto& mgr = RuntimeGUIMgr::Instance();
    GUILayout::BeginVertical();
    std::string current = mgr.GetCurUseSVNTime();
    std::string newest = mgr.GetNewSVNTime();
    GUILayout::Label(GUIContent(current), RuntimeGUIStyle::Green());
    // The second line appears when the two texts differ in any way; they are not compared as
    // dates.
    if (newest != current) GUILayout::Label(GUIContent(newest), RuntimeGUIStyle::Red());
    GUILayout::EndVertical();
    // The buttons have fixed places outside the layout group: each is 60 wide and starts where the
    // one before ends, at 600, 660 and 720.
    if (GUI::Button(Rect(600, 30, 60, 23), GUIContent("GM调试"))) RuntimeViewMgr::Instance().ShowView(RuntimeViewName::Gm);
    if (GUI::Button(Rect(660, 30, 60, 23), GUIContent("工具箱"))) RuntimeViewMgr::Instance().ShowView(RuntimeViewName::Tool);
    if (GUI::Button(Rect(720, 30, 60, 23), GUIContent("登录窗"))) RuntimeViewMgr::Instance().ShowView(RuntimeViewName::Login);
}
