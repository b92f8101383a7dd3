#pragma once
// The registry of developer windows by name, in registration order. Only one is shown at a
// time: showing one hides the others.
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Singleton.h"

class RuntimeBaseView;

class RuntimeViewMgr : public Takrel::Singleton<RuntimeViewMgr> {
public:
    // A second view under a taken name raises Zemble::ArgumentException.
    void AddView(const std::string& name, RuntimeBaseView* view);
    // Forgets a view (its destruction).
    void RemoveView(RuntimeBaseView* view);
    RuntimeBaseView* GetView(const std::string& name) const;
    void ShowView(const std::string& name);
    void HideView(const std::string& name);
    void HideAllViews();
    void OnGUI();
    void OnGameStop();
    void OnApplicationQuit();
    const std::vector<std::pair<std::string, RuntimeBaseView*>>& views() const { return views_; }

private:
    std::vector<std::pair<std::string, RuntimeBaseView*>> views_;
};
