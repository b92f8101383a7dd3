// The round-trip sweep (tests/app/client/roundtrip) packed by our packer and run by the real
// client: every bound member position that asks for a host class is handed every value of that
// class the game could get from the live tables (components added and looked up each way, each
// way the first on a copy of its own; what their variables and getters hand out; list
// elements). A refusal of such a value, or one object reaching Lua as two values, fails it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ClientRun.h"

TEST(RoundTrip, EveryHeldValueIsTakenWhereverItsClassIsAsked) {
    clienttest::ClientRun run("roundtrip");
    const std::string pack = std::string(HOST_BINARY_DIR) + "/bin/bundle-packer " + std::string(HOST_SOURCE_DIR) +
                             "/tests/app/client/roundtrip '" + (run.dir / "StreamingAssets").string() + "' > /dev/null";
    ASSERT_EQ(std::system(pack.c_str()), 0);
    const int status = run.Run("--frames 40 --fps 1000 --development --load-asset game/props:prop.prefab", "out.txt", 240);
    const std::string out = run.Output();
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
    EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
    const size_t done = out.find("[roundtrip] done: ");
    ASSERT_NE(done, std::string::npos) << "the sweep did not finish\n" << out;
    int classes = 0, members = 0, positions = 0, values = 0, calls = 0, findings = 0, split = 0;
    ASSERT_EQ(std::sscanf(out.c_str() + done,
                          "[roundtrip] done: %d classes, %d members asking for a host class at %d positions, %d values held, %d calls, "
                          "%d findings, %d split values",
                          &classes, &members, &positions, &values, &calls, &findings, &split),
              7)
        << out;
    std::printf("[roundtrip] %d classes, %d members at %d positions, %d values: %d calls\n", classes, members, positions, values, calls);
    EXPECT_EQ(findings, 0) << out;
    EXPECT_EQ(split, 0) << out;
    // The walk must reach the program's bindings and hold values of many classes.
    EXPECT_GE(classes, 200) << out;
    EXPECT_GE(members, 100) << out;
    EXPECT_GE(values, 300) << out;
}
