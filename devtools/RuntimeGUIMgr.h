#pragma once
// The developer GUI. While it is open it takes over the start (developer login before the
// game starts) and the Lua file reads (plain files instead of bundles). It is closed unless
// a developer build opens it (SetGUIOpening).
#include <functional>

#include "framework/core/Singleton.h"

class RuntimeGUIMgr : public Takrel::Singleton<RuntimeGUIMgr> {
public:
    bool IsGUIOpening() const { return opening_; }
    void SetGUIOpening(bool open) { opening_ = open; }

    // Prepares the developer GUI on the first frame.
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
