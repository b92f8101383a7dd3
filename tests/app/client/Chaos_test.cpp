// The chaos game (tests/app/client/chaos) packed by our packer and run by the real client: a
// seeded run that makes, pokes and destroys objects of every subsystem through the bindings
// (from inside the callbacks it hands them too), calls members of destroyed tables, destroys
// the volume profile a distortion runs on, switches the game's quality level (and with it
// Hi-Z) and restarts the game halfway; a seeded input script taps, presses, drags, scrolls and
// types at random points of the panels it keeps on a screen canvas, whose handlers destroy
// what they were called for. In the
// sanitizer build it runs under ASan and UBSan. Any sanitizer report, crash, hang or
// "C++ exception" reaching the scripts fails it.
// CHAOS_SEED and CHAOS_STEPS choose a longer run (`make chaos SEED=n STEPS=n`);
// The start script also asks for a restart before its first frame; CHAOS_START_RESTART=0
// (`make chaos START_RESTART=0`) leaves that out.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "ClientRun.h"

namespace {

int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    return std::atoi(text);
}

// The run's input: from frame 10 to near the end, a gesture every few frames at random points
// of the game's grid of panel cells (8 across, 4 up, 160 x 180 pixels from the bottom-left
// corner): taps, presses held a while, drags from cell to cell, scrolls, a tap then typing,
// and keys.
std::string ChaosInput(int seed, int frames) {
    std::mt19937 random(static_cast<unsigned>(seed) * 2654435761u + 1u);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto point = [&] {
        const int cx = below(8), cy = below(4);
        return std::to_string(cx * 160 + 80 + below(101) - 50) + " " + std::to_string(cy * 180 + 90 + below(121) - 60);
    };
    static const char* const kKeys[] = {"Return", "Escape", "Backspace", "Delete", "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "Tab"};
    static const char kTyped[] = "abcxyz 0123";
    std::string script = "# chaos input, seed " + std::to_string(seed) + "\n";
    for (int frame = 10; frame < frames - 12;) {
        const std::string at = std::to_string(frame);
        const int kind = below(100);
        int span = 1;
        if (kind < 30) {
            script += at + " click " + point() + "\n";
        } else if (kind < 40) {
            const int hold = 1 + below(3);
            script += at + " down " + point() + "\n" + std::to_string(frame + hold) + " up " + point() + "\n";
            span = hold + 1;
        } else if (kind < 65) {
            const int steps = 1 + below(5);
            script += at + " drag " + point() + " " + point() + " " + std::to_string(steps) + "\n";
            span = steps + 2;
        } else if (kind < 75) {
            script += at + " scroll " + point() + " 0 " + std::to_string(below(7) - 3) + "\n";
        } else if (kind < 90) {
            std::string text;
            for (int i = 0, n = 1 + below(4); i < n; ++i) text += kTyped[below(static_cast<int>(sizeof kTyped) - 1)];
            if (text.front() == ' ') text.front() = 'q';
            script += at + " click " + point() + "\n" + std::to_string(frame + 1) + " text " + text + "\n";
            span = 2;
        } else {
            script += at + " key " + kKeys[below(static_cast<int>(std::size(kKeys)))] + "\n";
            span = 2;
        }
        frame += span;
    }
    return script;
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
    const bool startRestart = FromEnvironment("CHAOS_START_RESTART", 1) == 1;
    ::setenv("CHAOS_START_RESTART", startRestart ? "1" : "0", 1);
    // Four steps a frame, and frames to spare for the restart and the deferred destroys.
    const int frames = steps / 4 + 120;
    std::ofstream(run.dir / "input.txt", std::ios::binary) << ChaosInput(seed, frames);
    ::setenv("CHAOS_FRAMES", std::to_string(frames).c_str(), 1);
    const int status = run.Run("--frames " + std::to_string(frames) + " --fps 1000 --development --input-script input.txt", "out.txt",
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
    if (startRestart) {
        EXPECT_NE(out.find("[chaos] restart from the start script"), std::string::npos) << out;
    }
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
    // The scripted pointer and keys reach the panels' handlers.
    EXPECT_NE(out.find("[chaos] screen up with ChaosScreen"), std::string::npos) << out;
    const size_t input = out.find("[chaos] input: ");
    ASSERT_NE(input, std::string::npos) << out;
    int panels = 0, clicks = 0, presses = 0, drags = 0, drops = 0, changes = 0, validations = 0, pools = 0, loads = 0;
    ASSERT_EQ(std::sscanf(out.c_str() + input,
                          "[chaos] input: %d panels, %d clicks, %d presses, %d drags, %d drops, %d changes, %d validations, %d pools, %d loads",
                          &panels, &clicks, &presses, &drags, &drops, &changes, &validations, &pools, &loads),
              9)
        << out;
    std::printf("[chaos] seed %d: %d panels; handlers: %d clicks, %d presses, %d drags, %d drops, %d changes, %d validations, %d pools, "
                "%d loads\n",
                seed, panels, clicks, presses, drags, drops, changes, validations, pools, loads);
    EXPECT_GE(panels, 1) << out;
    // Which handlers a short run reaches depends on the seed; that some do, does not.
    EXPECT_GE(clicks + presses + drags + drops + changes + validations + pools, 1) << out;
    EXPECT_GE(loads, 1) << out;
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
