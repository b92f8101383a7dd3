#pragma once
// The debug window: a tab bar holding the log console ("日志") and the Lua console
// ("其他/Lua控制台"); its last tab "关闭" closes it. While open, the selected tab is updated
// every frame.
#include <memory>
#include <optional>
#include <string>

#include "devtools/ConsoleRuntimeWindow.h"
#include "devtools/DebugCommandWindow.h"
#include "devtools/DebugWindowTabbar.h"
#include "devtools/RuntimeBaseView.h"
#include "framework/core/Scheduler.h"

class DebugRuntimeGUI : public RuntimeBaseView {
public:
    DebugRuntimeGUI();
    ~DebugRuntimeGUI() override;

    void Init();
    void AddWindow(const std::string& path, IDebugWindow* window);
    void OnOpen() override;
    void OnClose() override;
    void OnGameStop() override {}
    void DrawContent(int windowId) override;
    Zemble::Rect GetWindowRect() override { return windowRect; }
    void Update();
    void CentreIconOnError();
    void DrawTabbar(DebugWindowTabbar& bar, bool root);

    Zemble::Rect windowRect;
    float windowScale = defaultScale;
    DebugWindowTabbar tabbar;
    ConsoleRuntimeWindow console;
    std::unique_ptr<DebugCommandWindow> commandWindow;
    bool listening() const { return frameListener_.has_value(); }

    static inline Zemble::Rect defaultRect{0, 0, 1334, 768};
    static inline float defaultScale = 1;

private:
    std::optional<Takrel::Scheduler::FrameListenerHandle> frameListener_;
};
