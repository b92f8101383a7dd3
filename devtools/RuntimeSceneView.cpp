#include "devtools/RuntimeSceneView.h"

#include "devtools/DevtoolsServices.h"
#include "devtools/RuntimeGUIResMgr.h"
#include "devtools/RuntimeViewMgr.h"
#include "devtools/RuntimeViewName.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/gui/GUILayout.h"

RuntimeSceneView::RuntimeSceneView() : RuntimeBaseView(RuntimeViewName::Scene) {}

void RuntimeSceneView::OnOpen() {
    if (resourcesStarted_) return;
    resourcesStarted_ = true;
    RuntimeGUIResMgr::Instance().Startup();
}

void RuntimeSceneView::EnterScene() {
    RuntimeViewMgr::Instance().HideView(viewName_);
    RuntimeGUIResMgr::Instance().LoadScene(sceneName);
}

void RuntimeSceneView::LoadObject() {
    Zemble::GameObject* original = RuntimeGUIResMgr::Instance().LoadGameObject(bundleName, assetName);
    if (!original) return;
    auto* first = dynamic_cast<Zemble::GameObject*>(Zemble::Object::Instantiate(original));
    // The first copy takes the scene effects' render order (devtools services).
    if (const auto refresh = DevtoolsServices::Get().refreshRenderOrder; first && refresh) refresh(first);
    Zemble::Object::Instantiate(original);
}

void RuntimeSceneView::DrawContent(int) {
    using namespace Zemble;
    GUILayout::BeginHorizontal();
    sceneName = GUILayout::TextField(sceneName);
    bool enter = GUILayout::Button(GUIContent("进入场景"));
    GUILayout::EndHorizontal();
    GUILayout::BeginHorizontal();
    bundleName = GUILayout::TextField(bundleName);
    assetName = GUILayout::TextField(assetName);
    bool load = GUILayout::Button(GUIContent("加载对象"));
    GUILayout::EndHorizontal();
    if (enter) EnterScene();
    if (load) LoadObject();
}
