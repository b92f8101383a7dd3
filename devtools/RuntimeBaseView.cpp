#include "devtools/RuntimeBaseView.h"

#include "devtools/RuntimeGUIBlock.h"
#include "devtools/RuntimeGUIMgr.h"
#include "devtools/RuntimeViewMgr.h"
#include "platform/engine/gui/GUI.h"
#include "platform/engine/gui/GUILayout.h"
#include "platform/engine/input/Screen.h"

RuntimeBaseView::RuntimeBaseView(std::string viewName) : viewName_(std::move(viewName)) {
    // The windows of a second manager (one a script makes) stay its own: the registry keeps the
    // process-wide manager's, and making the second one must not fail on the taken names.
    RuntimeViewMgr& views = RuntimeViewMgr::Instance();
    if (!views.GetView(viewName_)) views.AddView(viewName_, this);
}

RuntimeBaseView::~RuntimeBaseView() { RuntimeViewMgr::Instance().RemoveView(this); }

Zemble::Rect RuntimeBaseView::GetWindowRect() {
    float w = float(Zemble::Screen::width()), h = float(Zemble::Screen::height());
    // The vertical centring uses 300 while the window is 400 high, as it always has.
    return Zemble::Rect((w - 700) / 2, (h - 300) / 2, 700, 400);
}

void RuntimeBaseView::Show() {
    if (isShown_) return;
    isShown_ = true;
    OnOpen();
}

void RuntimeBaseView::Hide() {
    if (!isShown_) return;
    isShown_ = false;
    OnClose();
}

void RuntimeBaseView::OnGUI() {
    if (!isShown_) return;
    Zemble::Rect r = GetWindowRect();
    Zemble::GUI::Window(windowId, r, [this](int id) { DrawWindow(id); }, Zemble::GUIContent(viewName_));
    if (blockInput) RuntimeGUIMgr::Instance().GetGUIBlock().SetBlockRect(r, 1);
}

void RuntimeBaseView::DrawWindow(int id) {
    DrawContent(id);
    if (showCloseButton &&
        Zemble::GUILayout::Button(Zemble::GUIContent("关闭窗口"),
                                  {Zemble::GUILayout::MinWidth(0), Zemble::GUILayout::MaxHeight(50)})) {
        RuntimeViewMgr::Instance().HideView(viewName_);
    }
}
