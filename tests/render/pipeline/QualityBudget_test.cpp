/*
 * Exercises a budget that enables payloads by priority and cost and reports its decisions through
 * callbacks. Larger numbers are higher priorities. Tests add entries, change the budget or remove
 * entries, then compare the callback order, the handles and the running sum. The journal turns
 * callbacks into short strings, and taking them empties it, so a check covers the calls since the
 * last one. The later tests cover callbacks that throw or change the budget they were called from,
 * and handles given to the wrong budget.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/base/Errors.h"
#include "render/pipeline/frame/QualityBudget.h"
#include "support/LogCapture.h"

namespace {

// Every callback of a budget as "+name" (enabled) or "-name" (disabled), in call order.
class BudgetJournal {
public:
    // The callbacks keep a pointer to this journal and their own copy of the name, so the journal
    // must stay in place for as long as the budget may call them.
    std::shared_ptr<QualityBudget::PayloadHandle> Add(QualityBudget& budget, const std::string& name, int priority, int cost) {
        return budget.AddPayload(priority, cost, [this, name] { calls.push_back("+" + name); }, [this, name] { calls.push_back("-" + name); });
    }
    // Returns the calls and leaves an empty list, so the next check does not see them again.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

} // namespace

// With 4 + 4 of 10 in use, 2 are free and c needs 4. Evicting a, the lowest, makes room for 6,
// which is enough, so b stays. The eviction is reported before the new entry is enabled, and the
// sum is 8 again.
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

// The scripts' costs are any int: sums past the int range neither wrap nor let an entry in.
TEST(QualityBudgetTest, CostsAtTheEndsOfTheIntRangeSumWithoutWrapping) {
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    constexpr int kMin = std::numeric_limits<int32_t>::min();
    QualityBudget budget(kMax);
    BudgetJournal j;
    // The first entry fills the budget exactly and is let in. The second would need precisely what
    // evicting the first gives back, and such a tie is refused.
    auto a = j.Add(budget, "a", 1, kMax);
    auto b = j.Add(budget, "b", 2, kMax);
    EXPECT_EQ(j.Take(), (Calls{"+a", "-b"})) << "b ties the room a would leave: it waits";
    EXPECT_EQ(budget.payload(), kMax);
    // Negative costs lower the sum: kMax + kMin is -1, and another kMin would give kMin - 1, one
    // below the range, so the reported payload stops at kMin.
    auto c = j.Add(budget, "c", 3, kMin);
    auto d = j.Add(budget, "d", 3, kMin);
    EXPECT_EQ(j.Take(), (Calls{"+c", "+d"}));
    EXPECT_EQ(budget.payload(), kMin) << "saturated, not wrapped";
    budget.SetBudget(kMin);
    // Removal makes no new decision, so the sum may end up at kMax, far above the budget of kMin,
    // without a callback being needed to bring it down.
    budget.RemovePayload(c);
    budget.RemovePayload(d);
    EXPECT_EQ(budget.payload(), kMax);
}

// An entry is refused as a whole: nothing that is enabled gets evicted for it, the sum stays put,
// and its own disable callback tells it that it starts out waiting.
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
        // Drops the calls of the setup, so that the check below sees those of the new entry alone.
        j.Take();
        const int before = budget.payload();
        auto h = j.Add(budget, "new", c.priority, c.cost);
        EXPECT_FALSE(h->isEnabled);
        EXPECT_EQ(j.Take(), (Calls{"-new"}));
        EXPECT_EQ(budget.payload(), before);
    }
}

// Shrinking from 10 to 4 with 8 in use has to free 4, which the low entry alone provides. Back at
// 10, its 4 fit beside the 4 still enabled.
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

// A cost of 4 in a budget of 4 is enough for the first entry: exact fits are accepted when nothing
// has to be evicted.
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
    // A group leaves the map with its last entry, so a lookup by priority finds nothing and not an
    // empty group.
    EXPECT_EQ(budget.enabledGroups().count(1), 0u);
    // The value is the same as before, yet setting it makes the budget decide again, and this is
    // what lets the waiting entry in.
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

// The callback's failure is not the budget's: flag and sum are updated as if it had returned, and
// the exception goes to the error log instead of reaching AddPayload or SetBudget.
TEST(QualityBudgetTest, ThrowingCallbacksAreLoggedAndTheEntryStillMoves) {
    testsupport::LogCapture log;
    QualityBudget budget(10);
    auto h = budget.AddPayload(1, 4, [] { throw std::runtime_error("enable broke"); }, [] { throw std::runtime_error("disable broke"); });
    EXPECT_TRUE(h->isEnabled);
    EXPECT_EQ(budget.payload(), 4);
    // A budget of 2 is below the cost of 4, which forces the disable callback to run and throw.
    budget.SetBudget(2);
    EXPECT_FALSE(h->isEnabled);
    EXPECT_EQ(budget.payload(), 0);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "enable broke"));
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "disable broke"));
}

// From 6 down to 2 the oldest two go, 6 - 2 - 2 = 2, and c stays. They return in the same order.
TEST(QualityBudgetTest, WithinOnePriorityEntriesMoveOldestFirst) {
    QualityBudget budget(6);
    BudgetJournal j;
    // The handle is dropped at once. The later callbacks still arrive, so the budget itself keeps
    // the entry alive.
    j.Add(budget, "a", 1, 2);
    j.Add(budget, "b", 1, 2);
    j.Add(budget, "c", 1, 2);
    j.Take();
    budget.SetBudget(2);
    EXPECT_EQ(j.Take(), (Calls{"-a", "-b"}));
    budget.SetBudget(6);
    EXPECT_EQ(j.Take(), (Calls{"+a", "+b"}));
}

// A callback may change the budget it was called from: remove its own entry or another one, add
// one, or change the budget. The budget stays whole (the sanitizer build reads every node) and
// its sums stay those of what is left.
TEST(QualityBudgetTest, CallbacksThatChangeTheBudgetFromInside) {
    using Handle = std::shared_ptr<QualityBudget::PayloadHandle>;
    // The last three fields are the state expected after the trigger: the sum, then the entries
    // enabled and waiting over all priorities.
    struct Case {
        const char* name;
        // Builds the budget; `hook` is what the marked callback does, given the budget and the
        // handles made so far.
        std::function<void(QualityBudget&, std::vector<Handle>&, std::function<void()>&)> build;
        std::function<void(QualityBudget&)> trigger;
        int32_t payload;
        std::size_t enabledEntries;
        std::size_t waitingEntries;
    };
    auto count = [](const auto& groups) {
        std::size_t n = 0;
        for (const auto& [priority, group] : groups) n += group.entries.size();
        return n;
    };
    // Adds up the costs entry by entry and checks the stored total of each group on the way, so a
    // total that drifted from its entries is caught even if the overall payload looks right.
    auto sum = [](const auto& groups) {
        int32_t total = 0;
        for (const auto& [priority, group] : groups) {
            int32_t own = 0;
            for (const auto& entry : group.entries) own += entry.cost;
            EXPECT_EQ(group.total, own);
            total += own;
        }
        return total;
    };
    const Case cases[] = {
        {"an enable callback removes the other entry of its priority",
         [](QualityBudget& b, std::vector<Handle>& h, std::function<void()>&) {
             h.push_back(b.AddPayload(1, 2, nullptr, nullptr));
             // The callback runs inside AddPayload, before this handle is pushed, so h[0] is the
             // first entry. The sum goes 2, 4 and back to 2.
             h.push_back(b.AddPayload(1, 2, [&b, &h] { b.RemovePayload(h[0]); }, nullptr));
         },
         [](QualityBudget&) {}, 2, 1, 0},
        {"an onDisable removes its own entry",
         [](QualityBudget& b, std::vector<Handle>& h, std::function<void()>&) {
             // The entry is removed while the budget is in the middle of moving it, so it must not
             // turn up in the waiting groups afterwards.
             h.push_back(b.AddPayload(1, 4, nullptr, [&b, &h] { b.RemovePayload(h[0]); }));
             h.push_back(b.AddPayload(2, 4, nullptr, nullptr));
         },
         [](QualityBudget& b) { b.SetBudget(4); }, 4, 1, 0},
        {"an onEnable removes its own entry as it comes back",
         [](QualityBudget& b, std::vector<Handle>& h, std::function<void()>& hook) {
             h.push_back(b.AddPayload(1, 4, [&hook] {
                 if (auto call = hook) call();  // a copy: the hook may clear itself
             }, nullptr));
             // Sends the entry to the waiting groups, so that the trigger enables it a second
             // time. The hook is set after this because the first enable happened before h[0]
             // existed.
             b.SetBudget(0);
             hook = [&b, &h] { b.RemovePayload(h[0]); };
         },
         [](QualityBudget& b) { b.SetBudget(10); }, 0, 0, 0},
        {"an onDisable removes the only other entry of its priority",
         [](QualityBudget& b, std::vector<Handle>& h, std::function<void()>&) {
             // The oldest entry is disabled first and its callback takes away the other one, so
             // the group being walked has nothing left. The sum falls from 6 to 0 and the first
             // entry waits, its 3 being more than the budget of 2.
             h.push_back(b.AddPayload(1, 3, nullptr, [&b, &h] { b.RemovePayload(h[1]); }));
             h.push_back(b.AddPayload(1, 3, nullptr, nullptr));
         },
         [](QualityBudget& b) { b.SetBudget(2); }, 0, 0, 1},
        {"an onDisable changes the budget back",
         [](QualityBudget& b, std::vector<Handle>& h, std::function<void()>&) {
             // The nested call raises the budget to 10 while the entry is still being disabled.
             // The entry ends up waiting all the same, even though 4 would fit.
             h.push_back(b.AddPayload(1, 4, nullptr, [&b] { b.SetBudget(10); }));
         },
         [](QualityBudget& b) { b.SetBudget(2); }, 0, 0, 1},
        {"an onEnable adds an entry of its own priority",
         [](QualityBudget& b, std::vector<Handle>& h, std::function<void()>& hook) {
             h.push_back(b.AddPayload(1, 2, [&hook] {
                 if (auto call = hook) call();  // a copy: the hook may clear itself
             }, nullptr));
             b.SetBudget(0);
             // The new entry joins the priority that is being enabled at that moment, so the group
             // grows during the walk. Both entries count in the end: 2 + 2 = 4.
             hook = [&b, &h, &hook] {
                 hook = nullptr;
                 h.push_back(b.AddPayload(1, 2, nullptr, nullptr));
             };
         },
         [](QualityBudget& b) { b.SetBudget(10); }, 4, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QualityBudget budget(10);
        std::vector<Handle> handles;
        // No case makes more than two handles, so with eight slots a push_back from inside a
        // callback does not move the elements others refer to.
        handles.reserve(8);
        std::function<void()> hook;
        c.build(budget, handles, hook);
        c.trigger(budget);
        EXPECT_EQ(budget.payload(), c.payload);
        EXPECT_EQ(sum(budget.enabledGroups()), budget.payload());
        EXPECT_EQ(count(budget.enabledGroups()), c.enabledEntries);
        EXPECT_EQ(count(budget.waitingGroups()), c.waitingEntries);
        // Empty groups must be gone from both maps, also when a callback took the last entry out.
        for (const auto& [priority, group] : budget.enabledGroups()) EXPECT_FALSE(group.entries.empty());
        for (const auto& [priority, group] : budget.waitingGroups()) EXPECT_FALSE(group.entries.empty());
    }
}

// A handle belongs to the budget that gave it out: another budget refuses it and both stay as
// they were.
TEST(QualityBudgetTest, AHandleOfAnotherBudgetIsRefused) {
    QualityBudget first(10);
    QualityBudget second(10);
    auto mine = first.AddPayload(1, 4, nullptr, nullptr);
    auto theirs = second.AddPayload(1, 3, nullptr, nullptr);
    // The refusal has to come before either budget is touched: both sums and the handle's flag are
    // unchanged, and the rightful owner can still remove the entry afterwards.
    EXPECT_THROW(first.RemovePayload(theirs), Zemble::ArgumentException);
    EXPECT_EQ(first.payload(), 4);
    EXPECT_EQ(second.payload(), 3);
    EXPECT_TRUE(theirs->isEnabled);
    second.RemovePayload(theirs);
    EXPECT_EQ(second.payload(), 0);
    EXPECT_TRUE(second.enabledGroups().empty());
    first.RemovePayload(mine);
    EXPECT_EQ(first.payload(), 0);
}
