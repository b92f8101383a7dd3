/*
 * Checks that start-up hooks run once each in registration order, that a hook which throws is
 * logged without stopping the rest, and that ResetRan makes them all pending again. Hooks append
 * their names to one shared list, and one of them is registered by a static initializer, so it is
 * already counted when the test begins.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/LoadHooks.h"
#include "support/LogCapture.h"

using namespace Zemble;

namespace {
// The list is a function-local static, so it is built on first use and does not depend on the
// order in which static objects are initialised.
std::vector<std::string>& Ran() {
    static std::vector<std::string> ran;
    return ran;
}
// A library's static registration, as start-up code does it.
const bool registered = LoadHooks::Register("static", [] { Ran().push_back("static"); });
} // namespace

TEST(LoadHooks, EachRunsOnceInRegistrationOrderAndAFailureDoesNotStopTheRest) {
    testsupport::LogCapture log;
    ASSERT_TRUE(registered);
    LoadHooks::ResetRan();
    Ran().clear();
    LoadHooks::Register("throws", [] { throw std::runtime_error("hook broke"); });
    LoadHooks::Register("registers more", [] {
        Ran().push_back("registers more");
        // The static local makes this registration happen on the first run only. Otherwise the
        // rerun at the end would register "late" a second time.
        static bool once = LoadHooks::Register("late", [] { Ran().push_back("late"); });
        (void)once;
    });
    EXPECT_EQ(LoadHooks::pendingCount(), 3);

    // Three hooks were pending and "late" joined during the run, which picks it up at once: 4 in
    // total. The throwing hook counts as run but adds no name, so the list has 3.
    EXPECT_EQ(LoadHooks::Run(), 4);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"static", "registers more", "late"}));
    EXPECT_TRUE(log.Contains("hook broke"));
    EXPECT_EQ(LoadHooks::Run(), 0);  // once
    EXPECT_EQ(Ran().size(), 3u);
    auto names = LoadHooks::ranHooks();
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(names.front(), "static");

    // A new start runs them all again.
    LoadHooks::ResetRan();
    EXPECT_EQ(LoadHooks::pendingCount(), 4);
    Ran().clear();
    LoadHooks::Run();
    EXPECT_EQ(Ran().size(), 3u);
}
