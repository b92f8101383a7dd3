#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "render/pipeline/QualityBudget.h"
#include "support/LogCapture.h"

namespace {

// Every callback of a budget as "+name" (enabled) or "-name" (disabled), in call order.
class BudgetJournal {
public:
    std::shared_ptr<QualityBudget::PayloadHandle> Add(QualityBudget& budget, const std::string& name, int priority, int cost) {
        return budget.AddPayload(priority, cost, [this, name] { calls.push_back("+" + name); }, [this, name] { calls.push_back("-" + name); });
    }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

} // namespace

TEST(QualityBudgetTest, LowerPrioritiesWaitWhenAHigherOneNeedsTheRoom) {
    QualityBudget budget(10);
    BudgetJournal j;
    auto a = j.Add(budget, "a", 1, 4);
    auto b = j.Add(budget, "b", 2, 4);
    auto c = j.Add(budget, "c", 3, 4);
    EXPECT_EQ(j.Take(), (Calls{"+a", "+b", "-a", "+c"}));
    EXPECT_FALSE(a->isEnabled);
    EXPECT_TRUE(b->isEnabled);
    EXPECT_TRUE(c->isEnabled);
    EXPECT_EQ(budget.payload(), 8);
}

TEST(QualityBudgetTest, AnEntryThatCannotEvictEnoughWaits) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> enabled;  // priority, cost
        int priority, cost;
    };
    const std::vector<Case> cases{
        // 8 enabled at the same priority: nothing lower to evict.
        {"same priority", {{1, 8}}, 1, 5},
        // Free room 2 plus the evictable 4 equals the cost: ties wait.
        {"tie", {{1, 4}, {2, 4}}, 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QualityBudget budget(10);
        BudgetJournal j;
        for (auto [p, cost] : c.enabled) j.Add(budget, "old", p, cost);
        j.Take();
        const int before = budget.payload();
        auto h = j.Add(budget, "new", c.priority, c.cost);
        EXPECT_FALSE(h->isEnabled);
        EXPECT_EQ(j.Take(), (Calls{"-new"}));
        EXPECT_EQ(budget.payload(), before);
    }
}

TEST(QualityBudgetTest, ShrinkingDisablesTheLowestPriorityAndGrowingBringsItBack) {
    QualityBudget budget(10);
    BudgetJournal j;
    auto low = j.Add(budget, "low", 1, 4);
    auto high = j.Add(budget, "high", 2, 4);
    j.Take();
    budget.SetBudget(4);
    EXPECT_EQ(j.Take(), (Calls{"-low"}));
    EXPECT_EQ(budget.payload(), 4);
    budget.SetBudget(10);
    EXPECT_EQ(j.Take(), (Calls{"+low"}));
    EXPECT_TRUE(low->isEnabled);
    EXPECT_TRUE(high->isEnabled);
    EXPECT_EQ(budget.payload(), 8);
}

TEST(QualityBudgetTest, RemovingCallsNothingAndLeavesWaitingEntriesForTheNextDecision) {
    QualityBudget budget(4);
    BudgetJournal j;
    auto first = j.Add(budget, "first", 1, 4);
    auto second = j.Add(budget, "second", 1, 4);  // waits: same priority
    EXPECT_EQ(j.Take(), (Calls{"+first", "-second"}));
    budget.RemovePayload(first);
    EXPECT_TRUE(j.Take().empty());
    EXPECT_EQ(budget.payload(), 0);
    EXPECT_FALSE(second->isEnabled);
    EXPECT_EQ(budget.enabledGroups().count(1), 0u);
    budget.SetBudget(4);
    EXPECT_EQ(j.Take(), (Calls{"+second"}));
    // A second removal of the same handle is ignored.
    budget.RemovePayload(first);
    budget.RemovePayload(second);
    budget.RemovePayload(second);
    EXPECT_EQ(budget.payload(), 0);
    EXPECT_TRUE(budget.enabledGroups().empty());
    EXPECT_TRUE(budget.waitingGroups().empty());
}

TEST(QualityBudgetTest, ThrowingCallbacksAreLoggedAndTheEntryStillMoves) {
    testsupport::LogCapture log;
    QualityBudget budget(10);
    auto h = budget.AddPayload(1, 4, [] { throw std::runtime_error("enable broke"); }, [] { throw std::runtime_error("disable broke"); });
    EXPECT_TRUE(h->isEnabled);
    EXPECT_EQ(budget.payload(), 4);
    budget.SetBudget(2);
    EXPECT_FALSE(h->isEnabled);
    EXPECT_EQ(budget.payload(), 0);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "enable broke"));
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "disable broke"));
}

TEST(QualityBudgetTest, WithinOnePriorityEntriesMoveOldestFirst) {
    QualityBudget budget(6);
    BudgetJournal j;
    j.Add(budget, "a", 1, 2);
    j.Add(budget, "b", 1, 2);
    j.Add(budget, "c", 1, 2);
    j.Take();
    budget.SetBudget(2);
    EXPECT_EQ(j.Take(), (Calls{"-a", "-b"}));
    budget.SetBudget(6);
    EXPECT_EQ(j.Take(), (Calls{"+a", "+b"}));
}
