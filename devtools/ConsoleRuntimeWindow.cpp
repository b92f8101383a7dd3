/*
 * Collects engine log lines into one list in arrival order, with a queue of list iterators per
 * level beside it. Init subscribes OnLogMessage, which stores each line and adds error text to a
 * static buffer; Flush hands that buffer to the writer. Draw shows the list and changes filters
 * and selection, while Update saves changed filters. The pending text and the error count are
 * shared by all instances, but entries and selection belong to one. Release archives errors
 * without unsubscribing; StopListening or the destructor does that.
 */
#include "devtools/ConsoleRuntimeWindow.h"

#include <cstdio>
#include <limits>

#include "boot/PlayerPrefHelper.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/gui/GUI.h"
#include "platform/engine/gui/GUILayout.h"

using Zemble::GUIContent;
using Zemble::GUILayout;
using Zemble::LogType;

namespace {
constexpr float kFlushSeconds = 15;
}

ConsoleRuntimeWindow::ConsoleRuntimeWindow() = default;

ConsoleRuntimeWindow::~ConsoleRuntimeWindow() { StopListening(); }

// The subscribed callback captures this, so the destructor has to come through here. The flag
// makes repeated calls harmless, and the key is the same one Init used.
void ConsoleRuntimeWindow::StopListening() {
    if (!subscribed_) return;
    Zemble::Application::logMessageReceived.Remove(
        Zemble::Application::LogCallback::FromKey(this, [](const std::string&, const std::string&, LogType) {}));
    subscribed_ = false;
}

// A second Init subscribes nothing new but reloads the filters. Each value goes into both the
// toggle and its last-saved copy, so Update does not write back what was just read.
void ConsoleRuntimeWindow::Init() {
    if (!subscribed_) {
        Zemble::Application::logMessageReceived.Add(Zemble::Application::LogCallback::FromKey(
            this, [this](const std::string& message, const std::string& stack, LogType type) {
                OnLogMessage(message, stack, type);
            }));
        subscribed_ = true;
    }
    m_InfoFilter = m_LastInfoFilter = PlayerPrefHelper::GetBool("runtime_debug_log_filter", true);
    m_WarningFilter = lastWarningFilter = PlayerPrefHelper::GetBool("runtime_debug_warning_filter", true);
    m_ErrorFilter = lastErrorFilter = PlayerPrefHelper::GetBool("runtime_debug_error_filter", true);
}

void ConsoleRuntimeWindow::Release() { ArchiveErrors(); }

// Compares each toggle with its last-saved copy, so a preference is written only when it changed
// and not on every frame.
void ConsoleRuntimeWindow::Update() {
    if (m_InfoFilter != m_LastInfoFilter) {
        PlayerPrefHelper::SetBool("runtime_debug_log_filter", m_InfoFilter);
        m_LastInfoFilter = m_InfoFilter;
    }
    if (m_WarningFilter != lastWarningFilter) {
        PlayerPrefHelper::SetBool("runtime_debug_warning_filter", m_WarningFilter);
        lastWarningFilter = m_WarningFilter;
    }
    if (m_ErrorFilter != lastErrorFilter) {
        PlayerPrefHelper::SetBool("runtime_debug_error_filter", m_ErrorFilter);
        lastErrorFilter = m_ErrorFilter;
    }
}

void ConsoleRuntimeWindow::OnLogMessage(const std::string& message, const std::string& stackTrace, LogType type) {
    // LevelIndex puts everything that is neither Error nor Warning at 2, so without this step
    // asserts and exceptions would be counted and filtered as info.
    if (type == LogType::Assert || type == LogType::Exception) type = LogType::Error;
    auto& level = byLevel_[LevelIndex(type)];
    std::list<DebugLogItem>::iterator entry;
    if (!level.empty() && int(level.size()) >= m_MaxLine) {
        // The oldest entry of the level makes way: its node is reused as the newest, which
        // spares the allocations of a new entry on every line of a full console.
        entry = level.front();
        level.pop_front();
        // The node is about to hold another line, and a selection left on it would show that line
        // instead.
        if (selected_ == &*entry) selected_ = nullptr;
        // Relinking the node at the end keeps entries_ in arrival order, and splice leaves the
        // iterators held in byLevel_ valid.
        entries_.splice(entries_.end(), entries_, entry);
        entry->Assign(type, message, stackTrace);
    } else {
        entry = entries_.emplace(entries_.end(), type, message, stackTrace);
    }
    level.push_back(entry);
    // Does work after m_MaxLine was lowered: with 99 entries and a new limit of 50, reuse leaves
    // the level at 99 and this loop drops the 49 oldest.
    while (int(level.size()) > m_MaxLine) {
        auto oldest = level.front();
        level.pop_front();
        if (selected_ == &*oldest) selected_ = nullptr;
        entries_.erase(oldest);
    }
    Recount();
    if (type == LogType::Error) {
        pendingErrorText_ += entry->LocalTime().ToString(m_DateTimeFormat);
        pendingErrorText_ += message;
        pendingErrorText_ += "\n";
        pendingErrorText_ += stackTrace;
        pendingErrorText_ += "\n\n\n";
        // Counts errors since the last archive, whereas errorEntryCount covers only the entries
        // still kept.
        ++errorCount_;
        if (errorNotice) errorNotice();
    }
    float now = Zemble::Time::realtimeSinceStartup();
    // Checked only when a line arrives. After a flush at 20 s the next is due past 35 s, so an
    // error at 25 s waits in the buffer for the first line after that, unless Save or an archive
    // flushes it sooner.
    if (nextFlushTime_ < now) {
        Flush();
        nextFlushTime_ = now + kFlushSeconds;
    }
}

// The queues and selected_ point into entries_, so they must be emptied together with it. Pending
// error text and errorCount_ stay, so cleared errors still reach the file.
void ConsoleRuntimeWindow::Clear() {
    entries_.clear();
    for (auto& level : byLevel_) level.clear();
    selected_ = nullptr;
    Recount();
}

// Also runs with nothing pending; the writer's first call then still archives an earlier run's
// file and starts a new one.
void ConsoleRuntimeWindow::Flush() {
    writer_.Write(pendingErrorText_);
    pendingErrorText_.clear();
}

// Does nothing without an error since the last archive. The flush must come first, or the archived
// copy would lack the text still in the buffer.
void ConsoleRuntimeWindow::ArchiveErrors() {
    if (errorCount_ < 1) return;
    Zemble::Debug::Log("create error log file success ");
    Flush();
    writer_.ArchiveLog();
    errorCount_ = 0;
}

// The order 0 error, 1 warning, 2 anything else is the layout of byLevel_ that Recount relies on.
int ConsoleRuntimeWindow::LevelIndex(LogType type) {
    return type == LogType::Error ? 0 : type == LogType::Warning ? 1 : 2;
}

void ConsoleRuntimeWindow::Recount() {
    errorEntryCount = int(byLevel_[0].size());
    warningCount = int(byLevel_[1].size());
    infoCount = int(byLevel_[2].size());
}

Zemble::Color32 ConsoleRuntimeWindow::GetColor(LogType type) const {
    switch (type) {
    case LogType::Error: return m_ErrorColor;
    case LogType::Warning: return m_WarningColor;
    case LogType::Log: return m_InfoColor;
    default: return Zemble::Color32(255, 255, 255, 255);
    }
}

// Two digits per channel: (255, 235, 4, 255) gives "ffeb04ff". The buffer holds those eight digits
// and the closing zero.
std::string ConsoleRuntimeWindow::HexOf(const Zemble::Color32& c) {
    char text[9];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
    return text;
}

// Buttons only set flags here and act after the last layout group is closed. Clearing at once
// would free entries that the list loop and the detail pane still read.
void ConsoleRuntimeWindow::Draw() {
    Recount();
    GUILayout::BeginHorizontal();
    bool clear = GUILayout::Button(GUIContent("Clear All"), {GUILayout::Width(100)});
    bool save = GUILayout::Button(GUIContent("Save"), {GUILayout::Width(100)});
    bool openFile = GUILayout::Button(GUIContent("Open Log File"), {GUILayout::Width(200)});
    bool openFolder = GUILayout::Button(GUIContent("Open Folder"), {GUILayout::Width(200)});
    m_LockScroll = GUILayout::Toggle(m_LockScroll, GUIContent("Lock Scroll"), {GUILayout::Width(90)});
    GUILayout::FlexibleSpace();
    m_InfoFilter = GUILayout::Toggle(m_InfoFilter, GUIContent(Zemble::Format("Info ({0})", infoCount)), {GUILayout::Width(90)});
    m_WarningFilter = GUILayout::Toggle(m_WarningFilter, GUIContent(Zemble::Format("Warning ({0})", warningCount)),
                                        {GUILayout::Width(90)});
    m_ErrorFilter = GUILayout::Toggle(m_ErrorFilter, GUIContent(Zemble::Format("Error ({0})", errorEntryCount)),
                                      {GUILayout::Width(90)});
    GUILayout::EndHorizontal();

    GUILayout::BeginVertical(Zemble::GUI::skin().box);
    // Set again on each draw, so the list stays at its end as lines arrive.
    if (m_LockScroll) listScroll_.y = std::numeric_limits<float>::max();
    listScroll_ = GUILayout::BeginScrollView(listScroll_);
    const DebugLogItem* chosen = nullptr;
    for (const DebugLogItem& item : entries_) {
        bool shown = item.logType == LogType::Error ? m_ErrorFilter : item.logType == LogType::Warning ? m_WarningFilter : m_InfoFilter;
        if (!shown) continue;
        std::string label = Zemble::Format("<color=#{0}><size=18>{1}{2}</size></color>", HexOf(GetColor(item.logType)),
                                           item.LocalTime().ToString(m_DateTimeFormat), item.firstLine);
        if (GUILayout::Toggle(selected_ == &item, GUIContent(label)) && !chosen) chosen = &item;
    }
    GUILayout::EndScrollView();
    GUILayout::EndVertical();
    // With no row toggled on, for instance because its level is filtered out, chosen is null and
    // the detail pane goes empty. Only a new selection scrolls that pane back to the top.
    if (chosen != selected_) {
        if (chosen) detailScroll_ = Zemble::Vector2(0, 0);
        selected_ = chosen;
    }

    GUILayout::BeginVertical(Zemble::GUI::skin().box);
    detailScroll_ = GUILayout::BeginScrollView(detailScroll_, {GUILayout::Height(300)});
    bool copy = false;
    if (selected_) {
        GUILayout::BeginHorizontal();
        GUILayout::Label(GUIContent(Zemble::Format("<color=#{0}><b><size=18>{1}</size></b></color>",
                                                   HexOf(GetColor(selected_->logType)), selected_->message)));
        copy = GUILayout::Button(GUIContent("复制"), {GUILayout::Width(60), GUILayout::Height(30)});
        GUILayout::EndHorizontal();
        GUILayout::Label(GUIContent(Zemble::Format("<size=18>{0}</size>", selected_->stackTrace)));
    }
    GUILayout::EndScrollView();
    GUILayout::EndVertical();

    // Comes before Clear, which sets selected_ to null and frees the entry.
    if (copy && selected_)
        Zemble::Application::SetSystemCopyBuffer(Zemble::Format("{0}\n\n{1}", selected_->message, selected_->stackTrace));
    if (clear) Clear();
    if (save) Flush();
    if (openFile) writer_.OpenLogFile();
    if (openFolder) writer_.OpenFolder();
}

// Resets only the static state; entries, selection and subscription of existing instances stay.
void ConsoleRuntimeWindow::ResetSharedForTests() {
    pendingErrorText_.clear();
    errorCount_ = 0;
}
