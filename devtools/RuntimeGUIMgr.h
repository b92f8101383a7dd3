#pragma once
// Least form of the developer GUI: it draws nothing yet. It holds the switches start-up reads
// while it is open (a developer login before the game starts, plain Lua files instead of
// bundles) and the pending login's callback; its per-frame step and restart clean-up do
// nothing. It is closed unless a developer build opens it (SetGUIOpening).
#include <functional>

#include "framework/core/Singleton.h"

class RuntimeGUIMgr : public Takrel::Singleton<RuntimeGUIMgr> {
public:
    bool IsGUIOpening() const { return opening_; }
    void SetGUIOpening(bool open) { opening_ = open; }

    // The first frame: marks the GUI prepared (nothing is built yet).
    void Init() { initialised_ = true; }
    bool IsInitialised() const { return initialised_; }
    // Shows the developer login; the callback runs when the developer starts the game.
    void ShowLoginWindow(std::function<void()> onStart) { pendingLogin_ = std::move(onStart); }
    bool IsLoginWindowShown() const { return static_cast<bool>(pendingLogin_); }
    // The developer pressed start in the login window.
    void StartFromLoginWindow();

    // Drops the developer preference keys (none are kept yet).
    void DelAllCache() {}
    bool IsUseLocalLuaFile() const { return useLocalLuaFile_; }
    void SetUseLocalLuaFile(bool on) { useLocalLuaFile_ = on; }
    bool IsDebugLuaAB() const { return debugLuaAB_; }
    void SetDebugLuaAB(bool on) { debugLuaAB_ = on; }

    void Update() {}
    void OnGameStop() {}

private:
    bool opening_ = false;
    bool initialised_ = false;
    bool useLocalLuaFile_ = false;
    bool debugLuaAB_ = false;
    std::function<void()> pendingLogin_;
};
