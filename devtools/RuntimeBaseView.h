#pragma once
// A developer window: shown or hidden through RuntimeViewMgr, drawn as one immediate-mode
// window with its name as title, optionally ending in a close button, with the input block
// under it. A view registers itself with the view manager when it is made.
#include <string>

#include "platform/engine/math/Rect.h"

class RuntimeBaseView {
public:
    explicit RuntimeBaseView(std::string viewName);
    virtual ~RuntimeBaseView();
    RuntimeBaseView(const RuntimeBaseView&) = delete;
    RuntimeBaseView& operator=(const RuntimeBaseView&) = delete;

    virtual void OnClose() {}
    virtual void OnGameStop() {}
    virtual void OnOpen() {}
    virtual void DrawContent(int windowId) { (void)windowId; }
    virtual Zemble::Rect GetWindowRect();
    virtual void OnApplicationQuit() {}

    void Show();
    void Hide();
    void OnGUI();
    void DrawWindow(int windowId);

    bool isShown() const { return isShown_; }
    const std::string& viewName() const { return viewName_; }

protected:
    bool isShown_ = false;
    std::string viewName_;
    bool blockInput = true;
    bool showCloseButton = true;
    int windowId = 0;
};
