/*
 * Checks that a Debug listener receives lines with their types until it is removed, and that it
 * may remove itself during a call. Console output is a setting shared through Debug, so each test
 * turns it back on after logging.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

using namespace Zemble;

TEST(Debug, ListenersSeeEveryLineWithItsType) {
    Debug::SetConsoleEnabled(false);
    std::vector<std::pair<LogType, std::string>> seen;
    int handle = Debug::AddListener([&](LogType type, const std::string& message, const std::string&) {
        seen.emplace_back(type, message);
    });
    Debug::Log("hello");
    Debug::LogWarning("careful");
    Debug::LogException(InvalidOperationException("bad state"));
    Debug::RemoveListener(handle);
    Debug::LogError("not seen");
    Debug::SetConsoleEnabled(true);

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(LogType::Log, std::string("hello")));
    EXPECT_EQ(seen[1], std::make_pair(LogType::Warning, std::string("careful")));
    // An exception is logged as its type name, a colon and its message.
    EXPECT_EQ(seen[2], std::make_pair(LogType::Exception, std::string("InvalidOperationException: bad state")));
}

TEST(Debug, ListenerMayRemoveItselfWhileCalled) {
    Debug::SetConsoleEnabled(false);
    int calls = 0;
    // Declared before the listener and captured by reference, because AddListener returns the
    // handle only after the lambda has been made.
    int handle = 0;
    handle = Debug::AddListener([&](LogType, const std::string&, const std::string&) {
        ++calls;
        Debug::RemoveListener(handle);
    });
    Debug::Log("one");
    Debug::Log("two");
    Debug::SetConsoleEnabled(true);
    EXPECT_EQ(calls, 1);
}
