/*
 * Absorb counts failures per disposed owner in pending_, and Report turns those counts into
 * warnings. Each instance enters itself in a shared list on construction, which is how ReportAll
 * reaches every service.
 */
#include "framework/core/DisposedCallbacks.h"

#include <algorithm>

#include "framework/core/LogSystem.h"

namespace Takrel {

namespace {
std::vector<DisposedCallbacks*>& All() {
    static auto& all = *new std::vector<DisposedCallbacks*>;
    return all;
}
constexpr std::size_t kRememberedStates = 32;
} // namespace

DisposedCallbacks::DisposedCallbacks(std::string service) : service_(std::move(service)) { All().push_back(this); }

bool DisposedCallbacks::Absorb(const std::exception& error) {
    const Zemble::TargetDisposed* disposed = Zemble::AsTargetDisposed(error);
    if (!disposed) return false;
    const void* owner = disposed->Owner();
    auto it = std::find_if(pending_.begin(), pending_.end(), [owner](const auto& p) { return p.first == owner; });
    if (it == pending_.end()) pending_.emplace_back(owner, 1);
    else ++it->second;
    return true;
}

void DisposedCallbacks::Report() {
    if (pending_.empty()) return;
    // Moved out first, so an Absorb during logging starts a new list and does not disturb the
    // loop.
    auto pending = std::move(pending_);
    pending_.clear();
    for (const auto& [owner, count] : pending) {
        // Later counts for a remembered owner are dropped without a message.
        if (std::find(reported_.begin(), reported_.end(), owner) != reported_.end()) continue;
        reported_.push_back(owner);
        // The 33rd owner pushes out the oldest, which would be reported again if more of its
        // callbacks failed.
        if (reported_.size() > kRememberedStates) reported_.erase(reported_.begin());
        LogSystem::GetLogger(service_).LogWarning("{0} callback(s) of a disposed Lua state dropped without being called", count);
    }
}

void DisposedCallbacks::ReportAll() {
    for (DisposedCallbacks* callbacks : All()) callbacks->Report();
}

} // namespace Takrel
