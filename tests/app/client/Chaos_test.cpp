// The chaos game (tests/app/client/chaos) packed by our packer and run by the real client: a
// seeded run that makes, pokes and destroys objects of every subsystem through the bindings
// (from inside the callbacks it hands them too), calls members of destroyed tables, destroys
// the volume profile a distortion runs on, switches the game's quality level (and with it
// Hi-Z) and restarts the game halfway. In the
// sanitizer build it runs under ASan and UBSan. Any sanitizer report, crash, hang or
// "C++ exception" reaching the scripts fails it.
// CHAOS_SEED and CHAOS_STEPS choose a longer run (`make chaos SEED=n STEPS=n`).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "ClientRun.h"

namespace {

int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    return std::atoi(text);
}

} // namespace

TEST(Chaos, ASeededRunStaysCleanThroughDestroysAndARestart) {
    const int seed = FromEnvironment("CHAOS_SEED", 72);
    const int steps = FromEnvironment("CHAOS_STEPS", 160);
    clienttest::ClientRun run("chaos");
    const std::string pack = std::string(HOST_BINARY_DIR) + "/bin/bundle-packer " + std::string(HOST_SOURCE_DIR) +
                             "/tests/app/client/chaos '" + (run.dir / "StreamingAssets").string() + "' > /dev/null";
    ASSERT_EQ(std::system(pack.c_str()), 0);
    ::setenv("CHAOS_SEED", std::to_string(seed).c_str(), 1);
    ::setenv("CHAOS_STEPS", std::to_string(steps).c_str(), 1);
    // Four steps a frame, and frames to spare for the restart and the deferred destroys.
    const int frames = steps / 4 + 120;
    const int status = run.Run("--frames " + std::to_string(frames) + " --fps 1000 --development", "out.txt",
                               60 + steps / 20);
    const std::string out = run.Output();
    EXPECT_EQ(status, 0) << "seed " << seed << "\n" << out;
    EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
    EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
    // The game's own summary counts them ("0 C++ exceptions"); any other mention is a bridge's.
    std::string mentions = out;
    if (size_t at = mentions.find(", 0 C++ exceptions"); at != std::string::npos) mentions.erase(at, 18);
    EXPECT_EQ(mentions.find("C++ exception"), std::string::npos) << out;
    EXPECT_NE(out.find("[chaos] restart after"), std::string::npos) << out;
    EXPECT_NE(out.find(", 0 C++ exceptions"), std::string::npos) << "the run did not finish its steps\n" << out;
    EXPECT_NE(out.find("Host stopping after " + std::to_string(frames) + " frames"), std::string::npos) << out;

    // The run must reach the code: every template's components are made, and most calls get
    // past the argument checks into the members they call.
    const size_t done = out.find("[chaos] done: ");
    ASSERT_NE(done, std::string::npos) << out;
    int doneSteps = 0, calls = 0, errors = 0, made = 0, destroyed = 0, unknown = 0;
    ASSERT_EQ(std::sscanf(out.c_str() + done, "[chaos] done: %d steps, %d calls, %d errors, %d made, %d destroyed, %d unknown components",
                          &doneSteps, &calls, &errors, &made, &destroyed, &unknown),
              6)
        << out;
    std::printf("[chaos] seed %d: %d steps, %d calls (%d succeeded, %d errors), %d made, %d destroyed\n", seed, doneSteps, calls,
                calls - errors, errors, made, destroyed);
    EXPECT_EQ(unknown, 0) << "a template names a component type the client does not know\n" << out;
    // The moves on what callbacks, tables and the post-effect facade hold: each of them comes
    // round in the short run too.
    const size_t moves = out.find("[chaos] moves: ");
    ASSERT_NE(moves, std::string::npos) << out;
    int callbacks = 0, deadCalls = 0, distortions = 0, profiles = 0;
    ASSERT_EQ(std::sscanf(out.c_str() + moves,
                          "[chaos] moves: %d destroying callbacks called, %d members of destroyed tables, %d distortions, %d profiles destroyed",
                          &callbacks, &deadCalls, &distortions, &profiles),
              4)
        << out;
    std::printf("[chaos] seed %d: %d destroying callbacks called, %d members of destroyed tables, %d distortions, %d profiles destroyed\n",
                seed, callbacks, deadCalls, distortions, profiles);
    EXPECT_GE(callbacks, 1) << out;
    EXPECT_GE(distortions, 1) << out;
    // About six calls in ten steps; a third leaves room for the seeds that make more than they poke.
    EXPECT_GE(calls, steps / 3) << out;
    // Most calls get past the argument checks into the members: seed 72 at 160 steps gets 74 of
    // 87 through, seeds 1 to 19 between 54 and 85 in a hundred. Fewer than half means the run is
    // decaying into argument errors and no longer reaches the members.
    EXPECT_GE((calls - errors) * 2, calls) << "most calls end in errors: the run no longer reaches the members\n" << out;

    // Both starts load the game's quality configuration, whose first two levels carry pipeline
    // assets with Hi-Z on and off: switching levels switches Hi-Z both ways (about nine times
    // in 160 steps).
    size_t loaded = 0;
    for (size_t at = out.find("[chaos] quality configuration loaded with 2 levels"); at != std::string::npos;
         at = out.find("[chaos] quality configuration loaded with 2 levels", at + 1))
        ++loaded;
    EXPECT_EQ(loaded, 2u) << out;
    const size_t hiz = out.find("[chaos] Hi-Z switched on ");
    ASSERT_NE(hiz, std::string::npos) << out;
    int on = 0, off = 0;
    ASSERT_EQ(std::sscanf(out.c_str() + hiz, "[chaos] Hi-Z switched on %d times and off %d times", &on, &off), 2) << out;
    EXPECT_GE(on, 1) << out;
    EXPECT_GE(off, 1) << out;
    // Those pipeline assets come from a bundle, which cannot carry the built-in shaders: they
    // draw with the program's own, so no camera's step fails for want of a material.
    EXPECT_EQ(out.find("Camera failed in step"), std::string::npos) << out;
}
