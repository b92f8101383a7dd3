/*
 * Keeps named tabs in order of registration and forwards Update to the one selectedIndex picks.
 * Nested bars are windows themselves, so AddWindow, Update and Release pass down the tree through
 * the same interface. Init must come first, as a bar that is not valid takes no windows and has no
 * current one.
 */
#include "devtools/DebugWindowTabbar.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

void DebugWindowTabbar::Init() {
    windows_.clear();
    selectedIndex = 0;
    valid_ = true;
}

void DebugWindowTabbar::Release() {
    valid_ = false;
    for (auto& [name, window] : windows_) window->Release();
    windows_.clear();
    selectedIndex = 0;
}

void DebugWindowTabbar::Update() {
    if (!valid_) return;
    if (IDebugWindow* current = CurrentWindow()) current->Update();
}

// Null for an invalid or empty bar and for an index out of range, so callers test the result.
IDebugWindow* DebugWindowTabbar::CurrentWindow() const {
    if (!valid_ || selectedIndex < 0 || size_t(selectedIndex) >= windows_.size()) return nullptr;
    return windows_[size_t(selectedIndex)].second;
}

IDebugWindow* DebugWindowTabbar::FindWindow(const std::string& name) const {
    for (const auto& [key, window] : windows_)
        if (key == name) return window;
    return nullptr;
}

// Names keep the order of windows_, so one index serves both the toolbar and selectedIndex.
void DebugWindowTabbar::RebuildNames() {
    tabNames_.clear();
    for (const auto& entry : windows_) tabNames_.push_back(entry.first);
    hasTabs_ = true;
}

void DebugWindowTabbar::AddWindow(const std::string& path, IDebugWindow* window) {
    if (!valid_) {
        Zemble::Debug::LogError("[DebugWindowTabbar] is invalid.");
        return;
    }
    if (path.empty()) throw Zemble::ArgumentException("name is invalid.");
    size_t slash = path.find('/');
    // A slash at the very end does not nest: "a/" is registered as a plain tab with that name.
    if (slash == std::string::npos || slash == path.size() - 1) {
        if (FindWindow(path)) throw Zemble::ArgumentException("重复注册窗口！ " + path);
        windows_.emplace_back(path, window);
        RebuildNames();
        return;
    }
    // Only the first slash splits: "a/b/c" hands "b/c" to the bar "a", which splits again.
    std::string head = path.substr(0, slash), rest = path.substr(slash + 1);
    IDebugWindow* existing = FindWindow(head);
    if (!existing) {
        auto bar = std::make_unique<DebugWindowTabbar>();
        bar->Init();
        DebugWindowTabbar* raw = bar.get();
        // ownedBars_ keeps the bar alive while windows_ holds a plain pointer; moving the
        // unique_ptr does not move the bar.
        ownedBars_.push_back(std::move(bar));
        windows_.emplace_back(head, raw);
        RebuildNames();
        raw->AddWindow(rest, window);
        return;
    }
    auto* bar = dynamic_cast<DebugWindowTabbar*>(existing);
    // The name already belongs to an ordinary window, which cannot hold tabs.
    if (!bar) throw Zemble::ArgumentException("重复注册窗口！ " + head);
    bar->AddWindow(rest, window);
}
