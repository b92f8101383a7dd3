#include "devtools/RuntimeViewMgr.h"

#include <algorithm>

#include "devtools/RuntimeBaseView.h"
#include "devtools/RuntimeGUIBlock.h"
#include "devtools/RuntimeGUIMgr.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

void RuntimeViewMgr::AddView(const std::string& name, RuntimeBaseView* view) {
    if (GetView(name)) throw Zemble::ArgumentException("An item with the same key has already been added. Key: " + name);
    views_.emplace_back(name, view);
}

void RuntimeViewMgr::RemoveView(RuntimeBaseView* view) {
    views_.erase(std::remove_if(views_.begin(), views_.end(), [view](const auto& e) { return e.second == view; }),
                 views_.end());
}

RuntimeBaseView* RuntimeViewMgr::GetView(const std::string& name) const {
    for (const auto& [key, view] : views_)
        if (key == name) return view;
    return nullptr;
}

void RuntimeViewMgr::ShowView(const std::string& name) {
    RuntimeBaseView* view = GetView(name);
    if (!view) {
        Zemble::Debug::LogErrorFormat("找不到窗口 {0}", name);
        return;
    }
    HideAllViews();
    view->Show();
}

void RuntimeViewMgr::HideView(const std::string& name) {
    if (RuntimeBaseView* view = GetView(name)) view->Hide();
}

void RuntimeViewMgr::HideAllViews() {
    auto snapshot = views_;
    for (auto& [name, view] : snapshot) view->Hide();
}

void RuntimeViewMgr::OnGUI() {
    RuntimeGUIMgr::Instance().GetGUIBlock().HideBlock();
    auto snapshot = views_;
    for (auto& [name, view] : snapshot) view->OnGUI();
}

void RuntimeViewMgr::OnGameStop() {
    auto snapshot = views_;
    for (auto& [name, view] : snapshot) view->OnGameStop();
}

void RuntimeViewMgr::OnApplicationQuit() {
    auto snapshot = views_;
    for (auto& [name, view] : snapshot) view->OnApplicationQuit();
}
