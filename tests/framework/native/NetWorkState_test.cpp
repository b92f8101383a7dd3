// The network state: replayed to each new callback, reported to the current one, kept whole
// between the Java thread and the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "BridgeTestSupport.h"
#include "framework/native/LocalNotification.h"

namespace bridgetest {
namespace {

using namespace Takrel;

class NetWorkStateTest : public BridgeTest {
protected:
    NetWorkState::Callback Recording(std::string name) {
        return [this, name](std::int32_t state, JavaText msg) {
            seen.push_back(name + " " + std::to_string(state) + " " + msg.value_or("<null>"));
        };
    }
    std::vector<std::string> seen;
};

TEST_F(NetWorkStateTest, ReplayReplaceAndReRegister) {
    NetWorkState::SetNetWorkStateListener(Recording("a"));
    EXPECT_EQ(seen, std::vector<std::string>{"a 0 "});  // at once, before any report
    auto listener = ProxyPassedTo("setListener");
    ASSERT_NE(listener, nullptr);

    FromJavaThread(listener, "onComplete", {std::int32_t{2}, "wifi"});
    NetWorkState::SetNetWorkStateListener(Recording("b"));  // replayed at once, replaces a
    frames.Step();                                        // the posted report finds b
    EXPECT_EQ(seen, (std::vector<std::string>{"a 0 ", "b 2 wifi", "b 2 wifi"}));
    EXPECT_EQ(java->CallsTo("setListener").size(), 2u);

    seen.clear();
    NetWorkState::SetNetWorkStateListener(nullptr);  // no call, clears, still registers
    EXPECT_EQ(java->CallsTo("setListener").size(), 3u);
    FromJavaThread(listener, "onComplete", {std::int32_t{0}, JavaValue()});  // remembered while nobody listens
    frames.Step();
    EXPECT_TRUE(seen.empty());
    NetWorkState::SetNetWorkStateListener(Recording("c"));
    EXPECT_EQ(seen, std::vector<std::string>{"c 0 <null>"});
}

TEST_F(NetWorkStateTest, AnImmediateCallThatThrowsReachesTheCallerAndChangesNothing) {
    NetWorkState::SetNetWorkStateListener(Recording("old"));
    java->ClearCalls();
    EXPECT_THROW(NetWorkState::SetNetWorkStateListener([](std::int32_t, JavaText) { throw std::runtime_error("bad"); }),
                 std::runtime_error);
    EXPECT_TRUE(java->Calls().empty());  // not registered again
    auto listener = ProxyPassedTo("setListener");
    seen.clear();
    NetWorkState::Listener().Invoke("onComplete", {std::int32_t{1}, "4g"});
    frames.Step();
    EXPECT_EQ(seen, std::vector<std::string>{"old 1 4g"});  // the old callback stays
    (void)listener;
}

TEST_F(NetWorkStateTest, AReaderNeverSeesATornPair) {
    NetWorkState::SetNetWorkStateListener(nullptr);
    auto listener = ProxyPassedTo("setListener");
    std::atomic<bool> stop{false};
    std::thread java([&] {
        for (std::int32_t i = 0; !stop; ++i) listener->Invoke("onComplete", {i, std::to_string(i)});
    });
    int torn = 0;
    for (int i = 0; i < 20000; ++i) {
        auto [state, msg] = NetWorkState::CurrentState();
        if (state != 0 && msg != std::to_string(state)) ++torn;
    }
    for (int i = 0; i < 200; ++i) {
        NetWorkState::SetNetWorkStateListener([&](std::int32_t state, JavaText msg) {
            if (msg != std::to_string(state) && !(state == 0 && msg == "")) ++torn;
        });
    }
    stop = true;
    java.join();
    EXPECT_EQ(torn, 0);
}

TEST(LocalNotificationTest, RepeatIntervals) {
    const std::vector<std::int64_t> expected = {3153600000000LL, 31536000000LL, 2592000000LL, 86400000LL, 3600000LL,
                                                60000LL,         1000LL,        604800000LL,  900000LL,   0LL};
    for (std::int32_t unit = 0; unit <= 9; ++unit) {
        SCOPED_TRACE(unit);
        EXPECT_EQ(LocalNotification::RepeatInterval(static_cast<LocalNotification::CalendarUnit>(unit)), expected[unit]);
    }
    EXPECT_EQ(LocalNotification::RepeatInterval(static_cast<LocalNotification::CalendarUnit>(-1)), 0);
}

} // namespace
} // namespace bridgetest
