#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/Signal.h"
#include "framework/core/SignalHandle.h"
#include "platform/engine/base/Errors.h"

using Takrel::Signal;
using Takrel::SignalArgs;
using Takrel::SignalHandle;

TEST(Signal, CallsInOrderAndACallbackMayDisposeItselfMidWalk) {
    Signal signal;
    std::string calls;
    std::shared_ptr<SignalHandle> b;
    signal.Add([&](const SignalArgs& args) { calls += "A" + std::to_string(std::any_cast<int>(args.at(0))); });
    b = signal.Add([&](const SignalArgs&) {
        calls += "B";
        b->Dispose();
        b.reset(); // the last owner of the handle goes while its callback runs
    });
    signal.Add([&](const SignalArgs&) { calls += "C"; });
    signal.Invoke({1});
    signal.Invoke({2});
    EXPECT_EQ(calls, "A1BCA2C");
    EXPECT_EQ(signal.Count(), 2u);
}

TEST(Signal, ChangesDuringTheWalk) {
    // A callback that disposes a later one keeps it from running; one added during the walk
    // runs in the same call; a nested Invoke sees the same list.
    Signal signal;
    std::string calls;
    std::shared_ptr<SignalHandle> c;
    bool addedOnce = false, nested = false;
    signal.Add([&](const SignalArgs&) {
        calls += "A";
        if (!nested) {
            nested = true;
            signal.Invoke({});
        }
    });
    signal.Add([&](const SignalArgs&) {
        calls += "B";
        if (c) {
            c->Dispose();
            c.reset();
        }
        if (!addedOnce) {
            addedOnce = true;
            signal.Add([&](const SignalArgs&) { calls += "D"; });
        }
    });
    c = signal.Add([&](const SignalArgs&) { calls += "C"; });
    signal.Invoke({});
    // The outer A runs a nested walk: A, then B disposes C and adds D while it is the last
    // node, so the nested walk ends there; the outer walk goes on with B and reaches D.
    EXPECT_EQ(calls, "AABBD");
}

TEST(Signal, FailingCallbackEndsTheWalkAndReachesTheCaller) {
    Signal signal;
    std::string calls;
    signal.Add([&](const SignalArgs&) { calls += "A"; });
    signal.Add([&](const SignalArgs&) { throw std::runtime_error("boom"); });
    signal.Add([&](const SignalArgs&) { calls += "C"; });
    EXPECT_THROW(signal.Invoke({}), std::runtime_error);
    EXPECT_EQ(calls, "A");
    // The list is intact after the failure.
    EXPECT_EQ(signal.Count(), 3u);
    EXPECT_THROW(signal.Invoke({}), std::runtime_error);
    EXPECT_EQ(calls, "AA");
}

TEST(Signal, HandleDisposal) {
    Signal never;
    never.Invoke({}); // nothing added yet: nothing happens
    never.Clear();

    Signal signal;
    int calls = 0;
    auto handle = signal.Add([&](const SignalArgs&) { ++calls; });
    signal.Add([&](const SignalArgs&) { ++calls; }); // the same callback may be added twice
    handle->Dispose();
    EXPECT_FALSE(handle->IsBound());
    handle->Dispose(); // a second Dispose does nothing
    SignalHandle empty;
    empty.Dispose(); // an empty handle does nothing
    signal.Invoke({});
    EXPECT_EQ(calls, 1);

    // After Clear, the handle's node no longer belongs to the list: refused, references kept.
    auto cleared = signal.Add([&](const SignalArgs&) { ++calls; });
    signal.Clear();
    EXPECT_THROW(cleared->Dispose(), Zemble::InvalidOperationException);
    EXPECT_TRUE(cleared->IsBound());
    signal.Invoke({});
    EXPECT_EQ(calls, 1);

    // A handle outliving its signal stays safe to dispose.
    std::shared_ptr<SignalHandle> orphan;
    {
        Signal shortLived;
        orphan = shortLived.Add([](const SignalArgs&) {});
    }
    orphan->Dispose();
    EXPECT_FALSE(orphan->IsBound());

    Signal withEmpty;
    withEmpty.Add(nullptr);
    EXPECT_THROW(withEmpty.Invoke({}), Zemble::NullReferenceException);
}

// What a Lua function of a disposed state throws: marked as a target that is gone for good.
struct GoneTarget : std::runtime_error, Zemble::TargetDisposed {
    GoneTarget() : std::runtime_error("LuaFunction has been disposed"), Zemble::TargetDisposed(&kOwner) {}
    static inline int kOwner = 0;
};

TEST(Signal, ACallbackOfADisposedStateIsDroppedAndTheWalkGoesOn) {
    Signal signal;
    std::string calls;
    signal.Add([&](const SignalArgs&) { calls += "A"; });
    signal.Add([&](const SignalArgs&) { throw GoneTarget(); });
    signal.Add([&](const SignalArgs&) { calls += "C"; });
    EXPECT_NO_THROW(signal.Invoke({}));
    EXPECT_EQ(calls, "AC");
    EXPECT_EQ(signal.Count(), 2u);
}

TEST(Signal, ASignalDestroyedOrReplacedByItsCallbackFinishesTheWalk) {
    // No handle is kept, so the signal holds the only reference to its list: the walk goes on
    // over the list it started with, also from a nested walk, and frees it when it is done.
    for (const std::string mode : {"destroy", "destroy nested", "replace"}) {
        SCOPED_TRACE(mode);
        auto signal = std::make_unique<Signal>();
        std::string calls;
        bool inner = false;
        signal->Add([&](const SignalArgs&) {
            calls += "A";
            if (mode == "destroy nested" && !inner) {
                inner = true;
                signal->Invoke({});
            }
        });
        signal->Add([&](const SignalArgs&) {
            calls += "B";
            if (mode == "replace") *signal = Signal();
            else signal.reset();
        });
        signal->Add([&](const SignalArgs&) { calls += "C"; });
        Signal* raw = signal.get();
        raw->Invoke({});
        EXPECT_EQ(calls, mode == "destroy nested" ? "AABCBC" : "ABC");
        if (signal) { EXPECT_EQ(signal->Count(), 0u); }  // the replacement starts empty
    }
}
