#pragma once
// Hands each log item to every registered appender in order; with none registered, the bare
// message goes to the engine console.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/core/ILogAppender.h"

namespace Takrel {

class LogDestination {
public:
    using List = std::vector<std::shared_ptr<ILogAppender>>;

    LogDestination();

    // An appender that fails passes its error to the logging call; the ones behind it miss
    // that item.
    void Log(const LogItem& item) const;

    // Duplicates are allowed: an appender added twice receives each item twice.
    void AddAppender(std::shared_ptr<ILogAppender> appender);
    // Removes the first entry of that appender; false when it is not registered. A thread
    // that logged before may hold the old list (and so the appender) until its next line.
    bool RemoveAppender(const std::shared_ptr<ILogAppender>& appender);
    void ClearAppenders();

    std::size_t AppenderCount() const;

private:
    // The list is copied on change and published with a new generation. Each thread keeps a
    // weak reference to the list it last logged through and takes the lock only when the
    // generation has moved on, so a line costs no lock, only a reference count (a lock per line
    // cost up to a tenth of a line, and far more with threads logging at once); a removed
    // appender is released once the list is replaced, however long a thread stays idle. Any thread may log while start-up code
    // changes the list, and an appender may log or change the list from inside AppendLog.
    std::shared_ptr<const List> Refresh(void* threadView) const;
    void Publish(std::shared_ptr<const List> next);

    const std::uint64_t id_;
    mutable std::mutex mutex_;
    std::shared_ptr<const List> appenders_;
    std::atomic<std::uint64_t> generation_{1};
};

} // namespace Takrel
