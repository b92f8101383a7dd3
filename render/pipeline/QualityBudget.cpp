/*
 * Shares one cost budget among payloads of differing priority, each of them enabled or waiting.
 * AddPayload enables what fits, makes room by demoting lower priorities, or lets the newcomer
 * wait; SetBudget demotes or promotes to match a new limit. payload_ is the summed cost of the
 * enabled entries, and each enabled group keeps its own total. An entry and its handle refer to
 * each other, so a move between the two maps must update the handle too.
 */
#include "render/pipeline/QualityBudget.h"

#include <exception>
#include <string>

#include "platform/engine/base/Debug.h"

void QualityBudget::Call(const Callback& callback) {
    if (!callback) return;
    // A throwing callback is logged and swallowed here, so the list and cost updates that follow
    // in the callers still run.
    try {
        callback();
    } catch (const std::exception& e) {
        Zemble::Debug::LogError(std::string("[QualityBudget] callback failed: ") + e.what());
    } catch (...) {
        Zemble::Debug::LogError("[QualityBudget] callback failed");
    }
}

std::shared_ptr<QualityBudget::PayloadHandle> QualityBudget::AddPayload(int32_t priority, int32_t cost, Callback onEnable, Callback onDisable) {
    // An exact fit is enabled: with a budget of 10 and payload_ at 8, a cost of 2 goes straight
    // in, while 3 tries eviction.
    if (budget_ < payload_ + cost) return AddWithEviction(priority, cost, std::move(onEnable), std::move(onDisable));
    return AddEnabled(priority, cost, std::move(onEnable), std::move(onDisable));
}

std::shared_ptr<QualityBudget::PayloadHandle> QualityBudget::AddEnabled(int32_t priority, int32_t cost, Callback onEnable, Callback onDisable) {
    PriorityGroup& group = enabledGroups_[priority];
    Call(onEnable);
    payload_ += cost;
    group.total += cost;
    auto handle = std::make_shared<PayloadHandle>();
    handle->priority = priority;
    handle->isEnabled = true;
    group.entries.push_back(BudgetEntry{cost, std::move(onEnable), std::move(onDisable), handle});
    handle->node = std::prev(group.entries.end());
    return handle;
}

std::shared_ptr<QualityBudget::PayloadHandle> QualityBudget::AddWaiting(int32_t priority, int32_t cost, Callback onEnable, Callback onDisable) {
    // A newcomer that has to wait gets its onDisable call at once, without having been enabled
    // before.
    Call(onDisable);
    PriorityGroup& group = waitingGroups_[priority];
    auto handle = std::make_shared<PayloadHandle>();
    handle->priority = priority;
    handle->isEnabled = false;
    group.entries.push_back(BudgetEntry{cost, std::move(onEnable), std::move(onDisable), handle});
    handle->node = std::prev(group.entries.end());
    return handle;
}

std::shared_ptr<QualityBudget::PayloadHandle> QualityBudget::AddWithEviction(int32_t priority, int32_t cost, Callback onEnable,
                                                                              Callback onDisable) {
    // Room is the free budget plus the totals of the groups below this priority; equal priority is
    // not evicted. With a budget of 10, 3 spent at priority 1 and 5 at priority 2, a newcomer of
    // priority 2 has room 2 + 3 = 5: a cost of 4 demotes the 3 and enters, giving 9, while a cost
    // of 5 waits.
    int32_t room = budget_ - payload_;
    for (const auto& [groupPriority, group] : enabledGroups_) {
        if (groupPriority >= priority) break;
        room += group.total;
    }
    // Ties wait.
    if (cost >= room) return AddWaiting(priority, cost, std::move(onEnable), std::move(onDisable));
    DemoteUntilFits(budget_ - cost);
    return AddEnabled(priority, cost, std::move(onEnable), std::move(onDisable));
}

void QualityBudget::DemoteUntilFits(int32_t limit) {
    while (payload_ > limit && !enabledGroups_.empty()) {
        auto lowest = enabledGroups_.begin();
        if (lowest->second.entries.empty()) {
            enabledGroups_.erase(lowest);
            continue;
        }
        // The oldest entry of the lowest group goes first. DisableEntry may erase that group, so
        // each round looks up begin() afresh.
        DisableEntry(lowest->first, lowest->second, lowest->second.entries.begin());
    }
}

void QualityBudget::PromoteWaiting(int32_t limit) {
    while (!waitingGroups_.empty()) {
        auto highest = waitingGroups_.begin();
        if (highest->second.entries.empty()) {
            waitingGroups_.erase(highest);
            continue;
        }
        auto oldest = highest->second.entries.begin();
        // Stops at the first entry that does not fit, even if a later one would: with limit 10 and
        // payload_ 6, waiting costs 3, 2, 1 enable only the 3.
        if (payload_ + oldest->cost > limit) break;
        EnableEntry(highest->first, highest->second, oldest);
    }
}

void QualityBudget::DisableEntry(int32_t priority, PriorityGroup& group, EntryList::iterator entry) {
    Call(entry->onDisable);
    const int32_t cost = entry->cost;
    PriorityGroup& waiting = waitingGroups_[priority];
    // Splicing keeps the node, so the caller's handle stays valid.
    waiting.entries.splice(waiting.entries.end(), group.entries, entry);
    entry->handle->node = entry;
    entry->handle->isEnabled = false;
    payload_ -= cost;
    group.total -= cost;
    // The erase destroys group, so nothing may touch that reference afterwards.
    if (group.entries.empty()) enabledGroups_.erase(priority);
}

void QualityBudget::EnableEntry(int32_t priority, PriorityGroup& group, EntryList::iterator entry) {
    Call(entry->onEnable);
    const int32_t cost = entry->cost;
    PriorityGroup& enabled = enabledGroups_[priority];
    enabled.entries.splice(enabled.entries.end(), group.entries, entry);
    entry->handle->node = entry;
    entry->handle->isEnabled = true;
    payload_ += cost;
    enabled.total += cost;
    if (group.entries.empty()) waitingGroups_.erase(priority);
}

void QualityBudget::RemovePayload(const std::shared_ptr<PayloadHandle>& handle) {
    // An empty node marks a handle already removed, so a second removal does nothing. Neither
    // callback runs on removal.
    if (!handle || !handle->node) return;
    const EntryList::iterator entry = *handle->node;
    if (handle->isEnabled) {
        auto it = enabledGroups_.find(handle->priority);
        if (it == enabledGroups_.end()) return;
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
    handle->node.reset();
}

void QualityBudget::SetBudget(int32_t budget) {
    budget_ = budget;
    if (payload_ < budget) PromoteWaiting(budget);
    if (budget < payload_) DemoteUntilFits(budget);
}
