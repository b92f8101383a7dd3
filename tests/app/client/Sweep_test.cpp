// The odd-argument sweep (tests/app/client/sweep) packed by our packer and run by the real
// client: every bound member and variable of every class called with odd values, on live,
// destroyed and nil objects. In the sanitizer build it runs under ASan and UBSan. A crash, a
// sanitizer report, a hang or a refusal that is not a Lua error fails it.
// Every odd value at every position, in two rounds of different orders; SWEEP_ROUNDS=n runs n
// (`make sweep`). Each round also drives every object's numeric members to an end of their
// range and then calls its other members, so that sums and offsets of earlier calls are tried.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ClientRun.h"

TEST(Sweep, EveryBoundMemberTakesOddArgumentsWithoutACrash) {
    clienttest::ClientRun run("sweep");
    const std::string pack = std::string(HOST_BINARY_DIR) + "/bin/bundle-packer " + std::string(HOST_SOURCE_DIR) +
                             "/tests/app/client/sweep '" + (run.dir / "StreamingAssets").string() + "' > /dev/null";
    ASSERT_EQ(std::system(pack.c_str()), 0);
    const char* rounds = std::getenv("SWEEP_ROUNDS");
    const int count = rounds && *rounds ? std::atoi(rounds) : 2;
    const int status = run.Run("--frames 200 --fps 1000 --development", "out.txt", 60 + 60 * count);
    const std::string out = run.Output();
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
    EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
    const size_t done = out.find("[sweep] done: ");
    ASSERT_NE(done, std::string::npos) << "the sweep did not finish\n" << out;
    int classes = 0, objects = 0, members = 0, variables = 0, calls = 0, refusals = 0, bad = 0, odd = 0;
    ASSERT_EQ(std::sscanf(out.c_str() + done,
                          "[sweep] done: %d classes (%d with an object), %d members, %d variables, %d calls, %d refusals, %d C++ exceptions, "
                          "%d non-text errors",
                          &classes, &objects, &members, &variables, &calls, &refusals, &bad, &odd),
              8)
        << out;
    std::printf("[sweep] %d classes (%d with an object), %d members, %d variables: %d calls, %d refused\n", classes, objects, members,
                variables, calls, refusals);
    EXPECT_EQ(bad, 0) << out;
    EXPECT_EQ(odd, 0) << out;
    // The walk must reach the program's bindings, not a handful of tables.
    EXPECT_GE(classes, 200) << out;
    EXPECT_GE(members, 1000) << out;
}
