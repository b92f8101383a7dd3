#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/base/Delegate.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/base/Event.h"

using namespace Zemble;

namespace {

int Twice(int v) { return v * 2; }
int Thrice(int v) { return v * 3; }
std::size_t Size(std::string s) { return s.size(); }

struct Counter {
    int total = 0;
    int Add(int v) { return total += v; }
    int Sub(int v) { return total -= v; }
};

using IntFn = Delegate<int(int)>;

} // namespace

TEST(Delegate, IdentityOfFunctionsMembersAndLambdas) {
    Counter a, b;
    EXPECT_EQ(IntFn(&Twice), IntFn(&Twice));
    EXPECT_EQ(IntFn(Twice), IntFn(&Twice));
    EXPECT_FALSE(IntFn(&Twice) == IntFn(&Thrice));
    EXPECT_EQ(IntFn::FromMember(&a, &Counter::Add), IntFn::FromMember(&a, &Counter::Add));
    EXPECT_FALSE(IntFn::FromMember(&a, &Counter::Add) == IntFn::FromMember(&b, &Counter::Add));
    EXPECT_FALSE(IntFn::FromMember(&a, &Counter::Add) == IntFn::FromMember(&a, &Counter::Sub));

    // Lambdas: by instance unless a key is given.
    auto make = [] { return IntFn([](int v) { return v + 1; }); };
    IntFn one = make();
    IntFn copy = one;
    EXPECT_EQ(one, copy);
    EXPECT_FALSE(one == make());
    int key = 0;
    EXPECT_EQ(IntFn::FromKey(&key, [](int v) { return v; }), IntFn::FromKey(&key, [](int v) { return -v; }));

    EXPECT_TRUE(IntFn().IsNull());
    EXPECT_TRUE(IntFn(nullptr) == nullptr);
    EXPECT_TRUE(IntFn(static_cast<int (*)(int)>(nullptr)).IsNull());
    EXPECT_TRUE(IntFn(std::function<int(int)>()).IsNull());
    // A function of a compatible signature keeps its identity.
    using SizeFn = Delegate<std::size_t(const std::string&)>;
    EXPECT_EQ(SizeFn(&Size), SizeFn(Size));
    EXPECT_EQ(SizeFn(&Size)("abc"), 3u);
    EXPECT_EQ(IntFn::FromMember(&a, &Counter::Add).TargetAs<Counter>(), &a);
    EXPECT_EQ(IntFn(&Twice).TargetAs<Counter>(), nullptr);
    EXPECT_THROW(IntFn::FromMember(static_cast<Counter*>(nullptr), &Counter::Add), ArgumentNullException);
}

TEST(Delegate, MulticastCombineRemoveAndInvoke) {
    std::vector<std::string> calls;
    Action a = Action::FromKey(&calls, [&] { calls.push_back("a"); }, nullptr);
    Action b([&] { calls.push_back("b"); });
    Action c([&] { calls.push_back("c"); });

    Action all = a + b + a;
    all();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

    calls.clear();
    (all - a)(); // the last occurrence goes
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    calls.clear();
    ((a + b + c) - (b + c))(); // a run is removed as a whole
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));

    EXPECT_EQ((a + b) - c, a + b); // nothing to remove
    EXPECT_EQ((a + c) - (c + a), a + c); // a run must match in order
    EXPECT_TRUE((a - a).IsNull());
    EXPECT_TRUE(Action::RemoveAll(a + b + a, a) == b);
    EXPECT_THROW(Action()(), NullReferenceException);

    // The last entry's result is the delegate's result.
    Counter counter;
    IntFn sum = IntFn(&Twice) + IntFn::FromMember(&counter, &Counter::Add);
    EXPECT_EQ(sum(5), 5);
    EXPECT_EQ(counter.total, 5);
}

TEST(Delegate, SharedTargetIsKeptAlive) {
    auto counter = std::make_shared<Counter>();
    std::weak_ptr<Counter> watch = counter;
    IntFn add = IntFn::FromMember(counter, &Counter::Add);
    counter.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(add(3), 3);
    add = nullptr;
    EXPECT_TRUE(watch.expired());
}

TEST(Event, ChangesDuringACallShowFromTheNextCall) {
    Event<int> ev;
    std::vector<std::string> calls;
    Event<int>::Handler b([&](int) { calls.push_back("b"); });
    Event<int>::Handler c([&](int) { calls.push_back("c"); });
    Event<int>::Handler self;
    Event<int>::Handler a([&](int) {
        calls.push_back("a");
        ev.Remove(b); // b still runs in this call
        ev.Add(c);    // c first runs in the next one
    });
    self = Event<int>::Handler([&](int) {
        calls.push_back("self");
        ev.Remove(self);
    });
    ev += a;
    ev += b;
    ev += self;

    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "self"}));
    calls.clear();
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(ev.Count(), 3u); // a, c, c
}

TEST(Event, RemoveTakesTheLastMatchingSubscription) {
    Event<> ev;
    std::string order;
    Action a([&] { order += "a"; });
    Action b([&] { order += "b"; });
    ev.Add(a);
    ev.Add(b);
    ev.Add(a);
    EXPECT_TRUE(ev.Remove(a));
    ev.Invoke();
    EXPECT_EQ(order, "ab");
    EXPECT_FALSE(ev.Remove(Action([] {}))); // another instance is another handler
    EXPECT_FALSE(ev.Remove(Action()));
    ev.Add(Action()); // null is ignored
    EXPECT_EQ(ev.Count(), 2u);
    ev.Clear();
    EXPECT_TRUE(ev.Empty());
    ev.Invoke(); // empty: nothing happens
}

TEST(Event, SubscribersOnOtherThreadsWhileInvoking) {
    Event<> ev;
    std::atomic<int> calls{0};
    Action counted([&] { calls.fetch_add(1); });
    ev.Add(counted);
    std::atomic<bool> stop{false};
    std::thread churn([&] {
        Action extra([] {});
        for (int i = 0; i < 2000; ++i) {
            ev.Add(extra);
            ev.Remove(extra);
        }
        stop = true;
    });
    int invokes = 0;
    while (!stop.load() || invokes < 10) {
        ev.Invoke();
        ++invokes;
    }
    churn.join();
    EXPECT_EQ(calls.load(), invokes);
    EXPECT_EQ(ev.Count(), 1u);
}
