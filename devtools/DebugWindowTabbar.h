#pragma once
// A row of tabs registered under slash-separated paths: "a/b" puts b into a nested bar "a".
// Registering a taken name, or an empty path, raises Zemble::ArgumentException.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "devtools/IDebugWindow.h"

class DebugWindowTabbar : public IDebugWindow {
public:
    void Init() override;
    void Release() override;
    void Enter() override {}
    void Leave() override {}
    void Draw() override {}
    void Update() override;

    IDebugWindow* CurrentWindow() const;
    IDebugWindow* FindWindow(const std::string& name) const;
    // The bar does not own the windows it is given; the nested bars it makes are its own.
    void AddWindow(const std::string& path, IDebugWindow* window);

    int selectedIndex = 0;
    const std::vector<std::string>* tabNames() const { return hasTabs_ ? &tabNames_ : nullptr; }
    bool valid() const { return valid_; }

private:
    void RebuildNames();
    std::vector<std::pair<std::string, IDebugWindow*>> windows_;
    std::vector<std::unique_ptr<DebugWindowTabbar>> ownedBars_;
    std::vector<std::string> tabNames_;
    bool hasTabs_ = false;
    bool valid_ = false;
};
