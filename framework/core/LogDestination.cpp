#include "framework/core/LogDestination.h"

#include <algorithm>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

namespace {

std::atomic<std::uint64_t> nextId{1};

// The list a thread logs through: whose destination, which generation. A list replaced while
// the thread is inside Log (an appender that logs) stays until its outermost Log returns.
struct ThreadView {
    std::uint64_t owner = 0;
    std::uint64_t generation = 0;
    std::shared_ptr<const LogDestination::List> list;
    int depth = 0;
    std::vector<std::shared_ptr<const LogDestination::List>> retired;
};
thread_local ThreadView view;

struct Depth {
    ThreadView& v;
    explicit Depth(ThreadView& view) : v(view) { ++v.depth; }
    ~Depth() {
        if (--v.depth == 0 && !v.retired.empty()) v.retired.clear();
    }
};

} // namespace

LogDestination::LogDestination() : id_(nextId.fetch_add(1)), appenders_(std::make_shared<const List>()) {}

void LogDestination::Refresh(void* threadView) const {
    ThreadView& v = *static_cast<ThreadView*>(threadView);
    std::lock_guard lock(mutex_);
    if (v.depth > 1 && v.list) v.retired.push_back(std::move(v.list));
    v.list = appenders_;
    v.generation = generation_.load(std::memory_order_relaxed);
    v.owner = id_;
}

void LogDestination::Log(const LogItem& item) const {
    ThreadView& v = view;
    Depth depth(v);
    if (v.owner != id_ || v.generation != generation_.load(std::memory_order_acquire)) Refresh(&v);
    const List& current = *v.list;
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
