/*
 * Chooses which optional items are enabled so that their summed cost fits a budget. An item sits
 * in the list of its priority, in either the enabled or the waiting map, and moves between them as
 * items are added or the budget changes. Enabled groups sort lowest priority first and waiting
 * groups highest first, so begin() is the next to demote or promote. Callbacks run before the
 * matching bookkeeping and may call back into the budget.
 */
#include "render/pipeline/frame/QualityBudget.h"

#include <exception>
#include <string>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

namespace {
// Each budget's mark on the handles it gives out.
uint64_t NextBudgetId() {
    // Numbering starts at 1, so a default handle, whose owner is 0, belongs to no budget.
    static uint64_t next = 0;
    return ++next;
}
} // namespace

QualityBudget::QualityBudget(int32_t budget) : budget_(budget), id_(NextBudgetId()) {}

void QualityBudget::Call(const Callback& callback) {
    if (!callback) return;
    try {
        // A throw ends here, so the list moves and cost sums that follow the call still take
        // place.
        callback();
    } catch (const std::exception& e) {
        Zemble::Debug::LogError(std::string("[QualityBudget] callback failed: ") + e.what());
    } catch (...) {
        Zemble::Debug::LogError("[QualityBudget] callback failed");
    }
}

std::shared_ptr<QualityBudget::PayloadHandle> QualityBudget::AddPayload(int32_t priority, int32_t cost, Callback onEnable, Callback onDisable) {
    // An exact fit is enabled at once: with budget 100 and payload 70, cost 30 goes in and cost 31
    // tries eviction.
    if (budget_ < payload_ + cost) return AddWithEviction(priority, cost, std::move(onEnable), std::move(onDisable));
    return AddEnabled(priority, cost, std::move(onEnable), std::move(onDisable));
}

// The callbacks are the scripts': one may add, remove or move any item of this budget, so the
// group is looked up after it.
std::shared_ptr<QualityBudget::PayloadHandle> QualityBudget::AddEnabled(int32_t priority, int32_t cost, Callback onEnable, Callback onDisable) {
    Call(onEnable);
    PriorityGroup& group = enabledGroups_[priority];
    payload_ += cost;
    group.total += cost;
    auto handle = std::make_shared<PayloadHandle>();
    handle->owner = id_;
    handle->priority = priority;
    handle->isEnabled = true;
    group.entries.push_back(BudgetEntry{cost, std::move(onEnable), std::move(onDisable), handle});
    handle->node = std::prev(group.entries.end());
    return handle;
}

std::shared_ptr<QualityBudget::PayloadHandle> QualityBudget::AddWaiting(int32_t priority, int32_t cost, Callback onEnable, Callback onDisable) {
    // An item that starts out waiting gets its disable callback at once, and its cost stays out of
    // payload_.
    Call(onDisable);
    PriorityGroup& group = waitingGroups_[priority];
    auto handle = std::make_shared<PayloadHandle>();
    handle->owner = id_;
    handle->priority = priority;
    handle->isEnabled = false;
    group.entries.push_back(BudgetEntry{cost, std::move(onEnable), std::move(onDisable), handle});
    handle->node = std::prev(group.entries.end());
    return handle;
}

std::shared_ptr<QualityBudget::PayloadHandle> QualityBudget::AddWithEviction(int32_t priority, int32_t cost, Callback onEnable,
                                                                              Callback onDisable) {
    // room is the free budget plus what strictly lower priorities hold; equal priorities are not
    // evicted. With budget 100, priority 1 holding 40 and priority 5 holding 50, a priority 3 item
    // has room 10 + 40 = 50: cost 49 is enabled, cost 50 waits.
    int64_t room = budget_ - payload_;
    for (const auto& [groupPriority, group] : enabledGroups_) {
        if (groupPriority >= priority) break;
        room += group.total;
    }
    // Ties wait.
    if (cost >= room) return AddWaiting(priority, cost, std::move(onEnable), std::move(onDisable));
    // Others are disabled before the new item's enable callback runs. In the example above the
    // limit is 100 - 49 = 51, so priority 1 items go, oldest first, until payload_ is at most 51.
    DemoteUntilFits(int64_t{budget_} - cost);
    return AddEnabled(priority, cost, std::move(onEnable), std::move(onDisable));
}

void QualityBudget::DemoteUntilFits(int64_t limit) {
    while (payload_ > limit && !enabledGroups_.empty()) {
        // Looked up anew on each turn, because a disable callback may have erased the group.
        auto lowest = enabledGroups_.begin();
        if (lowest->second.entries.empty()) {
            enabledGroups_.erase(lowest);
            continue;
        }
        DisableEntry(lowest->first, lowest->second, lowest->second.entries.begin());
    }
}

void QualityBudget::PromoteWaiting(int64_t limit) {
    while (!waitingGroups_.empty()) {
        auto highest = waitingGroups_.begin();
        if (highest->second.entries.empty()) {
            waitingGroups_.erase(highest);
            continue;
        }
        auto oldest = highest->second.entries.begin();
        // The first item that does not fit ends the promotion, even if a later one would fit: with
        // limit 100 and payload 80, a waiting cost of 30 at priority 5 holds back a cost of 10 at
        // priority 1.
        if (payload_ + oldest->cost > limit) break;
        EnableEntry(highest->first, highest->second, oldest);
    }
}

// The callback may remove this entry (or others), or move it by a budget change of its own:
// the entry is found again through its handle after it, and left as the callback left it.
void QualityBudget::DisableEntry(int32_t priority, PriorityGroup&, EntryList::iterator entry) {
    const std::shared_ptr<PayloadHandle> handle = entry->handle;
    const Callback onDisable = entry->onDisable;  // the entry may go while it runs
    Call(onDisable);
    if (!handle->node || !handle->isEnabled) return;
    auto from = enabledGroups_.find(priority);
    if (from == enabledGroups_.end()) return;
    PriorityGroup& group = from->second;
    entry = *handle->node;
    const int32_t cost = entry->cost;
    PriorityGroup& waiting = waitingGroups_[priority];
    // Splicing keeps the node, so the caller's handle stays valid.
    waiting.entries.splice(waiting.entries.end(), group.entries, entry);
    handle->isEnabled = false;
    // The sums change after the callback, so while it ran payload_ still counted this item.
    payload_ -= cost;
    group.total -= cost;
    if (group.entries.empty()) enabledGroups_.erase(from);
}

// The mirror of DisableEntry: the cost is added once the callback has returned, and not at all if
// the callback removed the item or already enabled it.
void QualityBudget::EnableEntry(int32_t priority, PriorityGroup&, EntryList::iterator entry) {
    const std::shared_ptr<PayloadHandle> handle = entry->handle;
    const Callback onEnable = entry->onEnable;
    Call(onEnable);
    if (!handle->node || handle->isEnabled) return;
    auto from = waitingGroups_.find(priority);
    if (from == waitingGroups_.end()) return;
    PriorityGroup& group = from->second;
    entry = *handle->node;
    const int32_t cost = entry->cost;
    PriorityGroup& enabled = enabledGroups_[priority];
    enabled.entries.splice(enabled.entries.end(), group.entries, entry);
    handle->isEnabled = true;
    payload_ += cost;
    enabled.total += cost;
    if (group.entries.empty()) waitingGroups_.erase(from);
}

void QualityBudget::RemovePayload(const std::shared_ptr<PayloadHandle>& handle) {
    if (!handle) return;
    // Another budget's entry is not in these groups: taking it would break both budgets.
    if (handle->owner != id_) throw Zemble::ArgumentException("RemovePayload: the payload handle belongs to another QualityBudget");
    if (!handle->node) return;
    const EntryList::iterator entry = *handle->node;
    if (handle->isEnabled) {
        auto it = enabledGroups_.find(handle->priority);
        if (it == enabledGroups_.end()) return;
        // A waiting item's cost is not in the sums, so only this branch subtracts it.
        it->second.total -= entry->cost;
        payload_ -= entry->cost;
        it->second.entries.erase(entry);
        if (it->second.entries.empty()) enabledGroups_.erase(it);
    } else {
        auto it = waitingGroups_.find(handle->priority);
        if (it == waitingGroups_.end()) return;
        it->second.entries.erase(entry);
        if (it->second.entries.empty()) waitingGroups_.erase(it);
    }
    // An empty node marks the handle as removed, which makes a second removal return early.
    handle->node.reset();
}

void QualityBudget::SetBudget(int32_t budget) {
    budget_ = budget;
    if (payload_ < budget) PromoteWaiting(budget);
    // payload_ is read again here, since callbacks run by the promotion may have changed it. When
    // it equals the budget nothing moves.
    if (budget < payload_) DemoteUntilFits(budget);
}
