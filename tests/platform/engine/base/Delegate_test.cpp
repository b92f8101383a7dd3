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

// A callee that lets go of the delegate it is called from (reassigning it, or destroying its
// owner): the running call finishes on the list it started with, and the list's targets are
// released when that call ends, not before and not later.
TEST(Delegate, CalleeDroppingItsOwnDelegateFinishesTheCall) {
    struct Target {
        std::vector<std::string>* calls;
        std::function<void()> drop;
        int First(int v) {
            calls->push_back("first");
            drop();
            return v;
        }
        int Second(int v) {
            calls->push_back("second");
            return v + 1;
        }
    };
    enum class How { Reassign, MoveAway, Destroy };
    for (How how : {How::Reassign, How::MoveAway, How::Destroy}) {
        SCOPED_TRACE(static_cast<int>(how));
        std::vector<std::string> calls;
        auto target = std::make_shared<Target>();
        target->calls = &calls;
        std::weak_ptr<Target> watch = target;
        auto owner = std::make_unique<IntFn>(IntFn::FromMember(target, &Target::First) +
                                             IntFn::FromMember(target, &Target::Second));
        target.reset();
        bool aliveAfterDrop = false;
        watch.lock()->drop = [&] {
            if (how == How::Reassign) *owner = IntFn(&Twice);
            if (how == How::MoveAway) IntFn moved = std::move(*owner);
            if (how == How::Destroy) owner.reset();
            aliveAfterDrop = !watch.expired();
        };
        IntFn* call = owner.get();
        EXPECT_EQ((*call)(4), 5);
        EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
        EXPECT_TRUE(aliveAfterDrop);
        EXPECT_TRUE(watch.expired());
        if (how == How::Reassign) {
            EXPECT_EQ((*owner)(4), 8);
        }
    }

    // Nested calls: a list dropped by an inner call of another delegate is kept only by the
    // call that runs through it.
    std::vector<std::string> calls;
    auto target = std::make_shared<Target>();
    target->calls = &calls;
    std::weak_ptr<Target> watch = target;
    auto inner = std::make_unique<IntFn>(IntFn::FromMember(target, &Target::First));
    target.reset();
    bool aliveInside = false;
    watch.lock()->drop = [&] {
        *inner = nullptr;
        aliveInside = !watch.expired();
    };
    IntFn outer([&](int v) {
        const int r = (*inner)(v);
        calls.push_back(watch.expired() ? "released" : "kept");
        return r;
    });
    EXPECT_EQ(outer(1), 1);
    EXPECT_TRUE(aliveInside);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "released"}));

    // A delegate calling itself again, dropped by the inner call: the outer call still
    // finishes on its list.
    calls.clear();
    auto self = std::make_unique<IntFn>();
    *self = IntFn([&](int v) {
        calls.push_back("enter " + std::to_string(v));
        if (v > 0) {
            (*self)(v - 1);
        } else {
            self.reset();
        }
        calls.push_back("leave " + std::to_string(v));
        return v;
    }) + IntFn([&](int v) {
        calls.push_back("tail " + std::to_string(v));
        return v;
    });
    IntFn* first = self.get();
    EXPECT_EQ((*first)(1), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter 1", "enter 0", "leave 0", "tail 0", "leave 1", "tail 1"}));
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

// Removed handlers live while a call still runs through them; an event destroyed by its own
// handler (its owner destroyed) still finishes the call; a handler raising the same event
// again runs the nested call in full.
TEST(Event, HandlersLiveUntilTheCallThroughThemEnds) {
    struct Target {
        std::function<void()> body;
        void Run() { body(); }
    };
    auto target = std::make_shared<Target>();
    std::weak_ptr<Target> watch = target;
    auto ev = std::make_unique<Event<>>();
    std::string order;
    bool aliveInCall = false;
    Action removed = Action::FromMember(target, &Target::Run);
    target->body = [&] { order += "t"; };
    target.reset();
    ev->Add(Action([&] {
        order += "a";
        ev->Remove(removed);
        removed = nullptr;
        aliveInCall = !watch.expired();
    }));
    ev->Add(removed);
    ev->Add(Action([&] { order += "c"; }));
    ev->Invoke();
    EXPECT_EQ(order, "atc");
    EXPECT_TRUE(aliveInCall);
    EXPECT_TRUE(watch.expired());
    order.clear();
    ev->Invoke();
    EXPECT_EQ(order, "ac");

    // Destroyed from inside: the rest of the handlers still run.
    auto owned = std::make_unique<Event<int>>();
    std::vector<int> seen;
    owned->Add(Event<int>::Handler([&](int v) {
        seen.push_back(v);
        owned.reset();
    }));
    owned->Add(Event<int>::Handler([&](int v) { seen.push_back(v * 10); }));
    owned->Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));
    EXPECT_EQ(owned, nullptr);

    // Raised again from a handler, and changed by the nested call.
    Event<int> nested;
    std::vector<int> depth;
    Event<int>::Handler late([&](int v) { depth.push_back(100 + v); });
    nested.Add(Event<int>::Handler([&](int v) {
        depth.push_back(v);
        if (v == 0) {
            nested.Invoke(1);
            nested.Add(late);
        }
    }));
    nested.Invoke(0);
    EXPECT_EQ(depth, (std::vector<int>{0, 1}));
    depth.clear();
    nested.Invoke(2);
    EXPECT_EQ(depth, (std::vector<int>{2, 102}));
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
    // Two threads raising at once: one call at a time goes through the event's own list,
    // the other through a copy.
    std::atomic<int> otherInvokes{0};
    std::thread other([&] {
        while (!stop.load() || otherInvokes.load() < 10) {
            ev.Invoke();
            otherInvokes.fetch_add(1);
        }
    });
    int invokes = 0;
    while (!stop.load() || invokes < 10) {
        ev.Invoke();
        ++invokes;
    }
    churn.join();
    other.join();
    EXPECT_EQ(calls.load(), invokes + otherInvokes.load());
    EXPECT_EQ(ev.Count(), 1u);
}
