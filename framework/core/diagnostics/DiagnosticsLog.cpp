/*
 * Feeds engine log messages into a store and draws them as a filterable list. Initialize
 * subscribes OnLogMessage, which passes each message to AddLog and raises the error flag;
 * Shutdown, also run by the destructor, ends that. DrawTab draws the toolbar first, whose edits
 * rebuild the filtered copy through UpdateFilter, and then the newest rows of whichever list
 * filteredList() picks. With no filter active that is the store itself, so no second copy is kept.
 */
#include "framework/core/diagnostics/DiagnosticsLog.h"

#include <algorithm>

#include "platform/engine/gui/TextureMaker.h"
#include "framework/core/diagnostics/DiagnosticsSkin.h"
#include "platform/engine/base/AsciiText.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/gui/GUILayout.h"

namespace Takrel {

using Zemble::Color;
using Zemble::GUILayout;

namespace {

using LogHandler = Zemble::Delegate<void(const std::string&, const std::string&, Zemble::LogType)>;

// Assertions (1) count as information here, together with plain logs (3), so they neither raise
// the error flag nor follow the error switch.
bool IsError(int type) { return type == 0 || type == 4; }
bool IsInfo(int type) { return type == 1 || type == 3; }

} // namespace

// Copies take the configuration and the store, never the copied object's subscription.
DiagnosticsLog::DiagnosticsLog(const DiagnosticsLog& other) : IDiagnosticsTab(other) { *this = other; }

// subscribed_ is left out on purpose: the delegate is bound to one object's address, so the target
// keeps its own state and a fresh copy must call Initialize to capture anything.
DiagnosticsLog& DiagnosticsLog::operator=(const DiagnosticsLog& other) {
    if (this == &other) return *this;
    showInfo = other.showInfo;
    showWarning = other.showWarning;
    showError = other.showError;
    filter = other.filter;
    memoryLimit = other.memoryLimit;
    showLimit = other.showLimit;
    scrollPosition = other.scrollPosition;
    errorIcon = other.errorIcon;
    warningIcon = other.warningIcon;
    infoIcon = other.infoIcon;
    logsList_ = other.logsList_;
    filteredList_ = other.filteredList_;
    filtered_ = other.filtered_;
    hasError_ = other.hasError_;
    return *this;
}

// The engine's delegate holds a pointer to this object, so it has to be removed before the object
// goes away.
DiagnosticsLog::~DiagnosticsLog() { Shutdown(); }

void DiagnosticsLog::Initialize() {
    const Color clear(0, 0, 0, 0);
    errorIcon = Zemble::Ref<Zemble::Texture>(TextureMaker::Dot(64, Color(1, 0, 0, 1), clear));
    warningIcon = Zemble::Ref<Zemble::Texture>(TextureMaker::Dot(64, Color::yellow, clear));
    infoIcon = Zemble::Ref<Zemble::Texture>(TextureMaker::Dot(64, Color(0, 1, 1, 1), clear));
    filteredList_.clear();
    filtered_ = false;
    // Without this guard a second call would add the handler again and store each message twice.
    if (!subscribed_) {
        Zemble::Application::logMessageReceived.Add(LogHandler::FromMember(this, &DiagnosticsLog::OnLogMessage));
        subscribed_ = true;
    }
}

void DiagnosticsLog::Shutdown() {
    if (!subscribed_) return;
    Zemble::Application::logMessageReceived.Remove(LogHandler::FromMember(this, &DiagnosticsLog::OnLogMessage));
    subscribed_ = false;
}

void DiagnosticsLog::OnLogMessage(const std::string& message, const std::string& stackTrace, Zemble::LogType type) {
    Log log;
    log.Type = static_cast<int>(type);
    log.Message = message;
    log.StackTrace = stackTrace;
    log.Time = Zemble::DateTime::Now();
    bool error = IsError(log.Type);
    AddLog(std::move(log));
    // The flag is only raised here. Neither Clear nor a direct AddLog touches it;
    // SetHasError(false) lowers it.
    if (error) hasError_ = true;
}

void DiagnosticsLog::AddLog(Log log) {
    // Cut in blocks: the store runs from memoryLimit to memoryLimit + 2 entries once full.
    long long count = static_cast<long long>(logsList_.size());
    if (count > static_cast<long long>(memoryLimit) + 1) {
        // With a limit of 2000 and 2002 entries stored, 3 go and 1999 stay, so the push below
        // makes 2000. The min matters for tiny limits: with limit 0 and 2 entries the formula asks
        // for 3, more than there are.
        long long remove = std::min(count, count - memoryLimit + 1);
        logsList_.erase(logsList_.begin(), logsList_.begin() + static_cast<std::ptrdiff_t>(remove));
    }
    logsList_.push_back(std::move(log));
}

void DiagnosticsLog::UpdateFilter() {
    // When nothing narrows the view, the copy is dropped and filteredList() falls back to the
    // store.
    if (filter.empty() && showInfo && showWarning && showError) {
        filteredList_.clear();
        filtered_ = false;
        return;
    }
    std::string needle = Zemble::AsciiText::ToLower(filter);
    filteredList_.clear();
    for (const Log& log : logsList_) {
        // The text is sought in the message only, not in the stack trace, with both sides lowered
        // so that case does not matter.
        if (!needle.empty() && Zemble::AsciiText::ToLower(log.Message).find(needle) == std::string::npos) continue;
        bool level = (showError && IsError(log.Type)) || (showWarning && log.Type == 2) || (showInfo && IsInfo(log.Type));
        if (level) filteredList_.push_back(log);
    }
    // Set even when nothing matched, so that an empty result shows as empty instead of as the full
    // store.
    filtered_ = true;
}

void DiagnosticsLog::Clear() {
    logsList_.clear();
    filteredList_.clear();
}

void DiagnosticsLog::DrawTab() {
    DrawToolbar();
    GUILayout::Space(5);
    scrollPosition = GUILayout::BeginScrollView(scrollPosition, Zemble::GUI::skin().textArea);
    // Taken after the toolbar, because Clear and UpdateFilter can change both the lists and which
    // of them is shown.
    const std::vector<Log>& shown = filteredList();
    int count = static_cast<int>(shown.size());
    // Only the tail is drawn: 2001 entries with a showLimit of 200 start at 1801. A negative limit
    // counts as 0 and draws no rows.
    int first = std::max(0, count - std::max(0, showLimit));
    for (int i = first; i < count; ++i) DrawRow(shown[size_t(i)], i);
    GUILayout::FlexibleSpace();
    GUILayout::EndScrollView();
    GUILayout::Space(10);
}

void DiagnosticsLog::DrawToolbar() {
    GUILayout::BeginHorizontal();
    if (GUILayout::Button("Clear", DiagnosticsSkin::BenchButton(), {GUILayout::Width(60)})) Clear();
    // The field returns its text on each pass, so the comparison keeps the whole store from being
    // searched again when nothing was typed.
    std::string edited = GUILayout::TextField(filter, {GUILayout::Height(20)});
    if (edited != filter) {
        filter = edited;
        UpdateFilter();
    }
    Color saved = Zemble::GUI::color();
    // Draws one switch in its tint and filters again only on a change. The field comes by
    // reference, so the new value is in place before UpdateFilter reads it.
    auto level = [this](bool& field, const char* name, const Color& tint) {
        Zemble::GUI::SetColor(tint);
        bool value = GUILayout::Toggle(field, name, DiagnosticsSkin::BenchToggle(), {GUILayout::Width(80)});
        if (value != field) {
            field = value;
            UpdateFilter();
        }
    };
    level(showError, "Error", Color(0.75f, 0.5f, 0.5f, 1));
    level(showWarning, "Warning", Color(0.95f, 0.95f, 0.3f, 1));
    level(showInfo, "Debug", Color(0.5f, 0.75f, 0.5f, 1));
    Zemble::GUI::SetColor(saved);
    GUILayout::EndHorizontal();
    std::string line = filtered_ ? "Find " + std::to_string(filteredList_.size()) + " matching logs"
                                 : "Total " + std::to_string(logsList_.size()) + " logs";
    GUILayout::Label(line, {GUILayout::Height(20)});
}

// The index is the position in the whole list, not on screen, so a row keeps its stripe while
// entries are merely appended. The icon is drawn before the tint is set and therefore keeps its
// own colours.
void DiagnosticsLog::DrawRow(const Log& log, int index) {
    GUILayout::BeginHorizontal(index % 2 == 0 ? DiagnosticsSkin::LogItemEvenLine() : DiagnosticsSkin::LogItemOddLine());
    Color saved = Zemble::GUI::color();
    if (IsError(log.Type)) {
        GUILayout::Label(Zemble::GUIContent(errorIcon), DiagnosticsSkin::LogIcon());
        Zemble::GUI::SetColor(Color(1, 0, 0, 1));
    } else if (log.Type == 2) {
        GUILayout::Label(Zemble::GUIContent(warningIcon), DiagnosticsSkin::LogIcon());
        Zemble::GUI::SetColor(Color::yellow);
    } else if (IsInfo(log.Type)) {
        GUILayout::Label(Zemble::GUIContent(infoIcon), DiagnosticsSkin::LogIcon());
        Zemble::GUI::SetColor(Color(1, 1, 1, 1));
    }
    GUILayout::Label(log.Time.ToString() + " | " + log.Message);
    GUILayout::Label(log.StackTrace);
    Zemble::GUI::SetColor(saved);
    GUILayout::EndHorizontal();
}

// Only the settings are written; entries, scroll position and error flag last no longer than the
// session.
void to_json(nlohmann::json& j, const DiagnosticsLog& l) {
    j = {{"showInfo", l.showInfo}, {"showWarning", l.showWarning}, {"showError", l.showError},
         {"filter", l.filter}, {"memoryLimit", l.memoryLimit}, {"showLimit", l.showLimit}};
}

void from_json(const nlohmann::json& j, DiagnosticsLog& l) {
    l.showInfo = j.value("showInfo", l.showInfo);
    l.showWarning = j.value("showWarning", l.showWarning);
    l.showError = j.value("showError", l.showError);
    l.filter = j.value("filter", l.filter);
    l.memoryLimit = j.value("memoryLimit", l.memoryLimit);
    l.showLimit = j.value("showLimit", l.showLimit);
}

} // namespace Takrel
