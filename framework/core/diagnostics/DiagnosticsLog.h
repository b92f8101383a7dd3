#pragma once
// Captures every message of the engine's main-thread log into a bounded store, raises the
// overlay's error flag on errors and exceptions, and shows the store in the bench tab "Log"
// with a clear button, a text filter, three level switches and one row per entry.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/diagnostics/IDiagnosticsTab.h"
#include "platform/engine/base/DateTime.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/math/Vector2.h"

namespace Takrel {

class DiagnosticsLog : public IDiagnosticsTab {
public:
    struct Log {
        int Type = 3;  // error 0, assertion 1, warning 2, plain log 3, exception 4
        std::string Message;
        std::string StackTrace;
        Zemble::DateTime Time;
    };

    bool showInfo = true;
    bool showWarning = true;
    bool showError = true;
    std::string filter;
    int memoryLimit = 2000;
    int showLimit = 200;
    Zemble::Vector2 scrollPosition;

    DiagnosticsLog() = default;
    DiagnosticsLog(const DiagnosticsLog& other);
    DiagnosticsLog& operator=(const DiagnosticsLog& other);
    ~DiagnosticsLog() override;

    // Makes the icons and starts the capture (once; later calls only reset the view).
    void Initialize();
    // Stops the capture.
    void Shutdown();
    void AddLog(Log log);
    void UpdateFilter();

    bool HasError() const { return hasError_; }
    void SetHasError(bool value) { hasError_ = value; }
    // The store, oldest first, and what the panel shows.
    const std::vector<Log>& logsList() const { return logsList_; }
    const std::vector<Log>& filteredList() const { return filtered_ ? filteredList_ : logsList_; }
    bool filtered() const { return filtered_; }

    std::string TabName() const override { return "Log"; }
    void DrawTab() override;

    Zemble::Ref<Zemble::Texture> errorIcon, warningIcon, infoIcon;

private:
    void OnLogMessage(const std::string& message, const std::string& stackTrace, Zemble::LogType type);
    void DrawToolbar();
    void DrawRow(const Log& log, int index);
    void Clear();

    std::vector<Log> logsList_;
    std::vector<Log> filteredList_;
    bool filtered_ = false;
    bool hasError_ = false;
    bool subscribed_ = false;
};

void to_json(nlohmann::json& j, const DiagnosticsLog& l);
void from_json(const nlohmann::json& j, DiagnosticsLog& l);

} // namespace Takrel
