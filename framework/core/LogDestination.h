#pragma once
// Hands each log item to every registered appender in order; with none registered, the bare
// message goes to the engine console.
#include <memory>
#include <mutex>
#include <vector>

#include "framework/core/ILogAppender.h"

namespace Takrel {

class LogDestination {
public:
    LogDestination();

    // An appender that fails passes its error to the logging call; the ones behind it miss
    // that item.
    void Log(const LogItem& item) const;

    // Duplicates are allowed: an appender added twice receives each item twice.
    void AddAppender(std::shared_ptr<ILogAppender> appender);
    // Removes the first entry of that appender; false when it is not registered.
    bool RemoveAppender(const std::shared_ptr<ILogAppender>& appender);
    void ClearAppenders();

    std::size_t AppenderCount() const;

private:
    using List = std::vector<std::shared_ptr<ILogAppender>>;
    // Copied on change and read through a snapshot, so any thread may log while start-up
    // code changes the list, and an appender may log from inside AppendLog.
    mutable std::mutex mutex_;
    std::shared_ptr<const List> appenders_;
};

} // namespace Takrel
