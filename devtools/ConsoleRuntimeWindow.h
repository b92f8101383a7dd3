#pragma once
// The log console tab: every line the engine logs on the main thread, the newest 99 of each
// level, in a filtered, selectable list with a detail pane; error lines are also written to
// "debug_log.txt" at most every 15 s. Assert and Exception lines count as errors.
#include <deque>
#include <functional>
#include <list>
#include <string>

#include "devtools/DebugLogItem.h"
#include "devtools/DebugLogWriter.h"
#include "devtools/IDebugWindow.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/math/Vector2.h"

class ConsoleRuntimeWindow : public IDebugWindow {
public:
    ConsoleRuntimeWindow();
    ~ConsoleRuntimeWindow() override;

    void Init() override;
    void Release() override;
    void Enter() override {}
    void Leave() override {}
    void Draw() override;
    void Update() override;

    // No more log lines reach it (Init listens again).
    void StopListening();
    void OnLogMessage(const std::string& message, const std::string& stackTrace, Zemble::LogType type);
    void Clear();
    void Flush();
    void ArchiveErrors();
    void Recount();
    Zemble::Color32 GetColor(Zemble::LogType type) const;
    // "#rrggbbaa" without the '#'.
    static std::string HexOf(const Zemble::Color32& color);

    const std::list<DebugLogItem>& entries() const { return entries_; }
    int infoCount = 0, warningCount = 0, errorEntryCount = 0;
    bool m_LockScroll = false;
    int m_MaxLine = 99;
    std::string m_DateTimeFormat = "[HH:mm:ss.fff] ";
    Zemble::Color32 m_InfoColor{255, 255, 255, 255};
    Zemble::Color32 m_WarningColor{255, 235, 4, 255};
    Zemble::Color32 m_ErrorColor{255, 0, 0, 255};
    bool m_InfoFilter = true, m_WarningFilter = true, m_ErrorFilter = true;
    std::function<void()> errorNotice;
    DebugLogWriter& writer() { return writer_; }
    const DebugLogItem* selectedEntry() const { return selected_; }

    static std::string& pendingErrorText() { return pendingErrorText_; }
    static int errorCount() { return errorCount_; }
    static void ResetSharedForTests();

private:
    static int LevelIndex(Zemble::LogType type);
    std::list<DebugLogItem> entries_;
    // Each level's entries, oldest first: counts and the oldest of a level without a walk.
    std::deque<std::list<DebugLogItem>::iterator> byLevel_[3];
    bool m_LastInfoFilter = true, lastWarningFilter = true, lastErrorFilter = true;
    const DebugLogItem* selected_ = nullptr;
    Zemble::Vector2 listScroll_, detailScroll_;
    float nextFlushTime_ = 0;
    DebugLogWriter writer_;
    bool subscribed_ = false;
    static inline std::string pendingErrorText_;
    static inline int errorCount_ = 0;
};
