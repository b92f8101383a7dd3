#pragma once
// Keeps the summed cost of optional items within a budget the scripts choose: the
// highest-priority items stay enabled while they fit, the lowest-priority ones wait when they
// do not, and waiting items come back when the budget grows. Costs are the caller's numbers;
// "enabled" only means that the item's enable callback was the last one called.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>

class QualityBudget {
public:
    using Callback = std::function<void()>;
    struct BudgetEntry;
    using EntryList = std::list<BudgetEntry>;

    struct PayloadHandle {
        uint64_t owner = 0;  // the budget that gave it out
        int32_t priority = 0;
        std::optional<EntryList::iterator> node;  // none once removed
        bool isEnabled = false;
    };

    struct BudgetEntry {
        int32_t cost = 0;
        Callback onEnable;
        Callback onDisable;
        std::shared_ptr<PayloadHandle> handle;
    };

    // Entries oldest first; `total` is kept for enabled groups.
    struct PriorityGroup {
        EntryList entries;
        int64_t total = 0;  // wide: scripts' costs are any int
    };

    explicit QualityBudget(int32_t budget = 0);
    static std::unique_ptr<QualityBudget> New(int32_t budget) { return std::make_unique<QualityBudget>(budget); }

    std::shared_ptr<PayloadHandle> AddPayload(int32_t priority, int32_t cost, Callback onEnable, Callback onDisable);
    // No callback runs and nothing is promoted; a handle removed before is ignored, one of
    // another budget refused (ArgumentException).
    void RemovePayload(const std::shared_ptr<PayloadHandle>& handle);
    void SetBudget(int32_t budget);

    int32_t budget() const { return budget_; }
    // Saturated to the int range (the sum of the scripts' costs may leave it).
    int32_t payload() const { return static_cast<int32_t>(std::clamp<int64_t>(payload_, INT32_MIN, INT32_MAX)); }
    const std::map<int32_t, PriorityGroup>& enabledGroups() const { return enabledGroups_; }
    const std::map<int32_t, PriorityGroup, std::greater<int32_t>>& waitingGroups() const { return waitingGroups_; }

private:
    std::shared_ptr<PayloadHandle> AddEnabled(int32_t priority, int32_t cost, Callback onEnable, Callback onDisable);
    std::shared_ptr<PayloadHandle> AddWaiting(int32_t priority, int32_t cost, Callback onEnable, Callback onDisable);
    std::shared_ptr<PayloadHandle> AddWithEviction(int32_t priority, int32_t cost, Callback onEnable, Callback onDisable);
    void DemoteUntilFits(int64_t limit);
    void PromoteWaiting(int64_t limit);
    void DisableEntry(int32_t priority, PriorityGroup& group, EntryList::iterator entry);
    void EnableEntry(int32_t priority, PriorityGroup& group, EntryList::iterator entry);
    static void Call(const Callback& callback);

    int32_t budget_ = 0;
    int64_t payload_ = 0;
    uint64_t id_;
    std::map<int32_t, PriorityGroup> enabledGroups_;
    std::map<int32_t, PriorityGroup, std::greater<int32_t>> waitingGroups_;
};
