/*
 * Checks that GameLifecycle takes its steps and its facts from the BootServices table installed at
 * the time of the call. One test installs a table of its own and runs two moments of it; the other
 * edits the facts of the installed table in place. That table is shared by the process, so the
 * fixture empties it before a test and puts the host's wiring back afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup/HostStartup.h"
#include "boot/BootServices.h"
#include "boot/GameLifecycle.h"
#include "platform/engine/base/Errors.h"
#include "support/LogCapture.h"

namespace boottest {

// Each test leaves the program's wiring as the other boot tests expect it.
class GameLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { BootServices::Reset(); }
    void TearDown() override { HostStartup::Install(); }
};

TEST_F(GameLifecycleTest, StepsRunInTheOrderAddedPerMomentAndAFailingStepDoesNotStopTheOthers) {
    std::vector<std::string> ran;
    BootServices table;
    table.Add(GameLifecycle::Moment::Stop, [&] { ran.push_back("stop a"); });
    table.Add(GameLifecycle::Moment::Update, [&] { ran.push_back("update"); });
    // The failing step stands between two good ones, so "stop c" in the result shows that the run
    // went on past the exception.
    table.Add(GameLifecycle::Moment::Stop, [&] { throw Zemble::InvalidOperationException("broken manager"); });
    table.Add(GameLifecycle::Moment::Stop, [&] { ran.push_back("stop c"); });
    BootServices::Install(std::move(table));
    testsupport::LogCapture log;
    GameLifecycle::Run(GameLifecycle::Moment::Stop);
    EXPECT_EQ(ran, (std::vector<std::string>{"stop a", "stop c"}));
    EXPECT_TRUE(log.Contains("broken manager"));
    GameLifecycle::Run(GameLifecycle::Moment::Update);
    EXPECT_EQ(ran.back(), "update");
}

TEST_F(GameLifecycleTest, FactsReadEmptyWhenMissingOrWhenThePlatformCannotGiveThem) {
    EXPECT_EQ(GameLifecycle::ChannelId(), "");
    EXPECT_FALSE(GameLifecycle::OutputLog());
    // Taken by reference, so the lambdas land in the installed table.
    GameLifecycle::Facts& facts = BootServices::Get().facts;
    facts.channelId = []() -> std::string { throw Zemble::InvalidOperationException("no channel agent"); };
    facts.deviceId = [] { return std::string("device-7"); };
    testsupport::LogCapture log;
    EXPECT_EQ(GameLifecycle::ChannelId(), "");
    EXPECT_TRUE(log.Contains(Zemble::LogType::Warning, "no channel id: no channel agent"));
    EXPECT_EQ(GameLifecycle::DeviceId(), "device-7");
}

} // namespace boottest
