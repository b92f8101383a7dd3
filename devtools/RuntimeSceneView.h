#pragma once
// The developer scene window: enters a map scene or loads an object template from the
// development build's bundles.
#include <functional>
#include <string>

#include "devtools/RuntimeBaseView.h"

namespace Zemble {
class GameObject;
}

class RuntimeSceneView : public RuntimeBaseView {
public:
    RuntimeSceneView();
    void OnOpen() override;
    void DrawContent(int windowId) override;
    void EnterScene();
    void LoadObject();

    std::string sceneName = "F1_BS_BaoFengTa_Main";
    std::string bundleName;
    std::string assetName;
    bool resourcesStarted() const { return resourcesStarted_; }

private:
    bool resourcesStarted_ = false;
};
