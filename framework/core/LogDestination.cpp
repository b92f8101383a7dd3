#include "framework/core/LogDestination.h"

#include <algorithm>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

LogDestination::LogDestination() : appenders_(std::make_shared<const List>()) {}

void LogDestination::Log(const LogItem& item) const {
    std::shared_ptr<const List> current;
    {
        std::lock_guard lock(mutex_);
        current = appenders_;
    }
    if (current->empty()) {
        switch (item.Severity) {
        case LogSeverity::Warning: Zemble::Debug::LogWarning(item.Message, item.Context); break;
        case LogSeverity::Error: Zemble::Debug::LogError(item.Message, item.Context); break;
        default: Zemble::Debug::Log(item.Message, item.Context); break;
        }
        return;
    }
    for (const auto& appender : *current) appender->AppendLog(item);
}

void LogDestination::AddAppender(std::shared_ptr<ILogAppender> appender) {
    if (!appender) throw Zemble::ArgumentNullException("Value cannot be null. (Parameter 'appender')");
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<List>(*appenders_);
    next->push_back(std::move(appender));
    appenders_ = std::move(next);
}

bool LogDestination::RemoveAppender(const std::shared_ptr<ILogAppender>& appender) {
    std::lock_guard lock(mutex_);
    auto it = std::find(appenders_->begin(), appenders_->end(), appender);
    if (it == appenders_->end()) return false;
    auto next = std::make_shared<List>(*appenders_);
    next->erase(next->begin() + (it - appenders_->begin()));
    appenders_ = std::move(next);
    return true;
}

void LogDestination::ClearAppenders() {
    std::lock_guard lock(mutex_);
    appenders_ = std::make_shared<const List>();
}

std::size_t LogDestination::AppenderCount() const {
    std::lock_guard lock(mutex_);
    return appenders_->size();
}

} // namespace Takrel
