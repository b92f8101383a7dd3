#pragma once
// The developer GUI: owns the developer windows (login with Lua bundle sync, tools, GM
// commands, scene loading, the debug window with the log console), the status strip, the
// debug icon and the touch block. It exists from the first start-up on, so the console
// collects log lines whether or not the GUI is open; it is open only after ForceOpenGUI in a
// development build, and stays open across restarts of the scripts. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "framework/core/Singleton.h"

namespace Zemble {
class Object;
}
class RuntimeLoginView;
class RuntimeToolView;
class RuntimeGmView;
class RuntimeSceneView;
class DebugRuntimeGUI;
class GameRuntimeGUI;
class ResourceRecorderRuntimeGUI;
class DebugRuntimeIcon;
class RuntimeGUIBlock;

class RuntimeGUIMgr : public Takrel::Singleton<RuntimeGUIMgr> {
public:
    using LoadObjectCallback = std::function<void(const std::string&, const std::string&, Zemble::Object*)>;

    RuntimeGUIMgr();
    ~RuntimeGUIMgr();

    bool IsGUIOpening() const { return isOpen_; }
    // Opens the GUI, only in a development build; elsewhere it logs a warning and stays closed.
    void ForceOpenGUI();
    void Init();
    void Update();
    // Draws the GUI; a second call in the same GUI event does nothing (the start-up's GUI
    // pass and the scripts may both call it).
    void OnGUI();
    void OnGameStop();
    void OnApplicationQuit();
    void ShowLoginWindow(std::function<void()> onLogin);
    void DelAllCache();
    static std::string GetDataPath();
    bool IsUseLocalLuaFile() const;
    bool IsDebugLuaAB() const;
    std::string GetCurUseSVNTime() const;
    std::string GetNewSVNTime() const;
    int GetGameSpeed() const;
    void TryOpenLuaProfiler() {}
    void SetLoadObjectCallback(LoadObjectCallback callback) { loadObjectCallback_ = std::move(callback); }
    void OnLoadObject(const std::string& bundle, const std::string& asset, Zemble::Object* object);
    void ShowResourceRecorderWindow();

    DebugRuntimeGUI& GetDebugGUI() { return *debugGUI_; }
    RuntimeGUIBlock& GetGUIBlock() { return *guiBlock_; }
    DebugRuntimeIcon& GetDebugGuiIcon() { return *debugIcon_; }
    RuntimeLoginView& GetLoginView() { return *loginView_; }
    RuntimeGmView& GetGmView() { return *gmView_; }
    RuntimeSceneView& GetSceneView() { return *sceneView_; }
    RuntimeToolView& GetToolView() { return *toolView_; }
    ResourceRecorderRuntimeGUI& GetResourceRecorderGUI() { return *resourceRecorderGUI_; }

    // A fresh, closed GUI with new windows (tests).
    static void ResetForTests();

private:
    bool isOpen_ = false;
    std::unique_ptr<RuntimeLoginView> loginView_;
    std::unique_ptr<RuntimeToolView> toolView_;
    std::unique_ptr<RuntimeGmView> gmView_;
    std::unique_ptr<RuntimeSceneView> sceneView_;
    std::unique_ptr<DebugRuntimeGUI> debugGUI_;
    std::unique_ptr<GameRuntimeGUI> gameGUI_;
    std::unique_ptr<ResourceRecorderRuntimeGUI> resourceRecorderGUI_;
    std::unique_ptr<DebugRuntimeIcon> debugIcon_;
    std::unique_ptr<RuntimeGUIBlock> guiBlock_;
    LoadObjectCallback loadObjectCallback_;
    unsigned long long lastGuiEvent_ = 0;
};
