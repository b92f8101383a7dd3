#include "devtools/RuntimeToolView.h"

#include "devtools/RuntimeViewMgr.h"
#include "devtools/RuntimeViewName.h"
#include "platform/engine/gui/GUILayout.h"

RuntimeToolView::RuntimeToolView() : RuntimeBaseView(RuntimeViewName::Tool) {}

void RuntimeToolView::DrawContent(int) {
    using namespace Zemble;
    GUILayout::Space(15);
    GUILayout::BeginHorizontal();
    bool scene = GUILayout::Button(GUIContent("场景编辑"));
    bool profiler = GUILayout::Button(GUIContent("LuaProfiler"));
    GUILayout::EndHorizontal();
    if (scene) RuntimeViewMgr::Instance().ShowView(RuntimeViewName::Scene);
    if (profiler) RuntimeViewMgr::Instance().ShowView(RuntimeViewName::LuaProfiler);
}
