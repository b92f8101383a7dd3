#include "framework/core/LogDestination.h"

#include <algorithm>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

namespace {

std::atomic<std::uint64_t> nextId{1};

// The list a thread logs through: whose destination, which generation. Held weakly, so that a
// thread that logged once and then idles keeps no removed appender alive; each Log holds the
// list it started with until it returns, even when an appender changes the list meanwhile.
struct ThreadView {
    std::uint64_t owner = 0;
    std::uint64_t generation = 0;
    std::weak_ptr<const LogDestination::List> list;
};
thread_local ThreadView view;

} // namespace

LogDestination::LogDestination() : id_(nextId.fetch_add(1)), appenders_(std::make_shared<const List>()) {}

std::shared_ptr<const LogDestination::List> LogDestination::Refresh(void* threadView) const {
    ThreadView& v = *static_cast<ThreadView*>(threadView);
    std::lock_guard lock(mutex_);
    v.list = appenders_;
    v.generation = generation_.load(std::memory_order_relaxed);
    v.owner = id_;
    return appenders_;
}

void LogDestination::Log(const LogItem& item) const {
    ThreadView& v = view;
    std::shared_ptr<const List> held;
    if (v.owner == id_ && v.generation == generation_.load(std::memory_order_acquire)) held = v.list.lock();
    if (!held) held = Refresh(&v);
    const List& current = *held;
    if (current.empty()) {
        switch (item.Severity) {
        case LogSeverity::Warning: Zemble::Debug::LogWarning(item.Message, item.Context); break;
        case LogSeverity::Error: Zemble::Debug::LogError(item.Message, item.Context); break;
        default: Zemble::Debug::Log(item.Message, item.Context); break;
        }
        return;
    }
    for (const auto& appender : current) appender->AppendLog(item);
}

// With mutex_ held: the generation moves on after the list, so a thread that sees the new
// generation finds the new list under the lock.
void LogDestination::Publish(std::shared_ptr<const List> next) {
    appenders_ = std::move(next);
    generation_.fetch_add(1, std::memory_order_release);
}

void LogDestination::AddAppender(std::shared_ptr<ILogAppender> appender) {
    if (!appender) throw Zemble::ArgumentNullException("Value cannot be null. (Parameter 'appender')");
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<List>(*appenders_);
    next->push_back(std::move(appender));
    Publish(std::move(next));
}

bool LogDestination::RemoveAppender(const std::shared_ptr<ILogAppender>& appender) {
    std::lock_guard lock(mutex_);
    auto it = std::find(appenders_->begin(), appenders_->end(), appender);
    if (it == appenders_->end()) return false;
    auto next = std::make_shared<List>(*appenders_);
    next->erase(next->begin() + (it - appenders_->begin()));
    Publish(std::move(next));
    return true;
}

void LogDestination::ClearAppenders() {
    std::lock_guard lock(mutex_);
    Publish(std::make_shared<const List>());
}

std::size_t LogDestination::AppenderCount() const {
    std::lock_guard lock(mutex_);
    return appenders_->size();
}

} // namespace Takrel
