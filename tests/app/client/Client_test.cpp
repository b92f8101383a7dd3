// Runs the built client as a process: what it prints, how it stops and its exit code.
#include <gtest/gtest.h>

#include "ClientRun.h"
#include "support/HttpTestServer.h"

#include "platform/engine/assets/Texture2D.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct ClientRun {
    int exitCode = -1;
    bool exitedNormally = false;
    int signal = 0;
    std::string output;
};

// Starts the client in `dir` with `args`; when `signalAfterStart` is set, sends it once the
// start line is out. Waits at most ~60 s of wall clock (the sample's world is drawn on the CPU),
// longer in the slower builds.
ClientRun RunClient(const fs::path& dir, std::vector<std::string> args, int signalAfterStart = 0) {
    const std::string client = std::string(HOST_BINARY_DIR) + "/bin/client";
    fs::path outFile = dir / "out.txt";
    fs::remove(outFile);  // a previous run's text must not pass for this one's
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(120);
        int fd = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        std::vector<char*> argv{const_cast<char*>(client.c_str())};
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(client.c_str(), argv.data());
        _exit(127);
    }
    ClientRun run;
    auto readOut = [&] {
        std::ifstream in(outFile);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60 * clienttest::kTimeFactor);
    bool signalled = signalAfterStart == 0;
    int status = 0;
    for (;;) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (!signalled && readOut().find("Host started") != std::string::npos) {
            kill(pid, signalAfterStart);
            signalled = true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    run.exitedNormally = WIFEXITED(status);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    run.output = readOut();
    return run;
}

class Client : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("client_test_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

} // namespace

TEST_F(Client, RunsItsFramesAndExitsCleanly) {
    // The lines checked are log lines, which pass in a development build only.
    ClientRun run = RunClient(dir_, {"--frames", "5", "--fps", "200", "--persistent", "Saves", "--development"});
    EXPECT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("Host started (streaming assets: " + (dir_ / "StreamingAssets").string() +
                              ", persistent data: " + (dir_ / "Saves").string() + ")"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Host stopping after 5 frames"), std::string::npos) << run.output;
}

TEST_F(Client, QuitsCleanlyOnSigtermAndSigint) {
    for (int sig : {SIGTERM, SIGINT}) {
        ClientRun run = RunClient(dir_, {"--frames", "0", "--fps", "100", "--development"}, sig);
        EXPECT_EQ(run.exitCode, 0) << "signal " << sig << " ended by " << run.signal << ": " << run.output;
        EXPECT_NE(run.output.find("Stop signal received; quitting."), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("Host stopping after"), std::string::npos) << run.output;
    }
}

TEST_F(Client, RejectsBadOptions) {
    for (auto args : std::vector<std::vector<std::string>>{{"--fps", "0"}, {"--frames", "x"}, {"--bogus"}, {"--streaming"}}) {
        ClientRun run = RunClient(dir_, args);
        EXPECT_EQ(run.exitCode, 2) << args[0];
        EXPECT_NE(run.output.find("usage: client"), std::string::npos);
    }
}

// The sample game as `make run` packs and starts it: the root starts the scripts, their frame
// listener and delayed task run, and the client stops cleanly.
TEST_F(Client, RunsTheSampleGame) {
    const std::string packer = std::string(HOST_BINARY_DIR) + "/bin/bundle-packer";
    const std::string pack = packer + " " + std::string(HOST_SOURCE_DIR) + "/samples/game " +
                             (dir_ / "StreamingAssets").string() + " > /dev/null";
    ASSERT_EQ(std::system(pack.c_str()), 0);
    // 40 paced frames at 20 a second outlast the delayed task's real second in every build.
    ClientRun run = RunClient(dir_, {"--frames", "40", "--fps", "20", "--development", "--load-asset", "sample/art:about.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* line : {"game root awake", "gameroot start game", "setup lua lookup complete, lua count:7",
                             "[sample] startup.lua running; ZEMBLE_2020=true", "[sample] next-frame task ran",
                             "[sample] delayed task ran",
                             "[client] asset sample/art:about.txt loaded through the asset facade: TextAsset \"The sample",
                             "Error: Lua function CheckMemoryLeak not exists", "Host stopping after 40 frames"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

// The showcase template is placed in the scene and the last frame is written as the screen
// shows it: the lit cube in the middle, the camera's background colour above the ground.
TEST_F(Client, DrawsTheShowcaseIntoAFrameSnapshot) {
    const std::string packer = std::string(HOST_BINARY_DIR) + "/bin/bundle-packer";
    const std::string pack = packer + " " + std::string(HOST_SOURCE_DIR) + "/samples/game " +
                             (dir_ / "StreamingAssets").string() + " > /dev/null";
    ASSERT_EQ(std::system(pack.c_str()), 0);
    ClientRun run = RunClient(dir_, {"--frames", "6", "--fps", "60", "--development", "--load-asset", "sample/showcase:showcase.prefab",
                                     "--frame-snapshot", "showcase.png"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[client] asset sample/showcase:showcase.prefab loaded through the asset facade: GameObject (instantiated as "
                              "\"Showcase(Clone)\")"),
              std::string::npos)
        << run.output;
    std::ifstream in(dir_ / "showcase.png", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto* picture = Zemble::Object::Create<Zemble::Texture2D>(2, 2);
    ASSERT_TRUE(picture->LoadImage(bytes)) << "no snapshot";
    // Rows count from the bottom.
    const Zemble::Color sky = picture->GetPixel(picture->width() / 2, picture->height() - 10);
    EXPECT_NEAR(sky.b, 0.6f, 0.02f);
    EXPECT_NEAR(sky.r, 0.1f, 0.02f);
    const Zemble::Color cube = picture->GetPixel(picture->width() / 2, picture->height() / 2 + picture->height() / 10);
    EXPECT_GT(cube.r, cube.b + 0.2f) << "the red cube";
    // The sun asks for shadows: the cube's shadow lies on the ground behind it and to the left,
    // darker than the lit ground beside it (both seen past the cube's left edge).
    auto ground = [&](float x, float z) {
        // Where the template's camera (at (0, 4, -6), tilted 33.7 degrees down, 60 degrees of
        // view) sees the ground point, and the mean brightness of the 5 x 5 pixels there.
        const float tilt = 2.0f * std::atan2(0.2898f, 0.9571f), half = std::tan(30.0f * 3.14159265f / 180.0f);
        const float w = float(picture->width()), h = float(picture->height());
        const float rx = x, ry = -4.0f, rz = z + 6.0f;
        const float up = ry * std::cos(tilt) + rz * std::sin(tilt), ahead = -ry * std::sin(tilt) + rz * std::cos(tilt);
        const int px = int(w / 2 + rx / ahead / (half * w / h) * w / 2), py = int(h / 2 + up / ahead / half * h / 2);
        float sum = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const Zemble::Color c = picture->GetPixel(px + dx, py + dy);
                sum += 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
            }
        return sum / 25;
    };
    const float shadowed = ground(-0.85f, 0.9f), lit = ground(-2.0f, 0.9f);
    EXPECT_GT(lit, shadowed + 0.1f) << "lit " << lit << ", in the cube's shadow " << shadowed;
    Zemble::Object::DestroyImmediate(picture);
}

// The showcase camera's volume profile blooms the bright lamp: the pixels just around the lamp
// are brighter than in the same showcase whose profile has the bloom at zero intensity, while
// the sky far from it stays as it was.
TEST_F(Client, TheShowcaseProfileBloomsAroundTheBrightLamp) {
    const std::string packer = std::string(HOST_BINARY_DIR) + "/bin/bundle-packer";
    auto snapshot = [&](const fs::path& game, const fs::path& run) -> Zemble::Texture2D* {
        fs::create_directories(run);
        const std::string pack = packer + " '" + game.string() + "' '" + (run / "StreamingAssets").string() + "' > /dev/null";
        if (std::system(pack.c_str()) != 0) return nullptr;
        ClientRun client = RunClient(run, {"--frames", "6", "--fps", "60", "--development", "--load-asset",
                                           "sample/showcase:showcase.prefab", "--frame-snapshot", "frame.png"});
        EXPECT_EQ(client.exitCode, 0) << client.output;
        return clienttest::LoadPicture(run / "frame.png");
    };
    const fs::path sample = fs::path(HOST_SOURCE_DIR) / "samples/game";
    const fs::path dark = dir_ / "game-without-bloom";
    fs::copy(sample, dark, fs::copy_options::recursive);
    {
        std::ofstream profile(dark / "Assets/Showcase/glow.asset", std::ios::trunc);
        profile << R"({"type": "VolumeProfile", "fields": {"components": [{"type": "Bloom", "parameters": {
            "intensity": {"overrideState": true, "value": 0}}}]}})";
    }
    Zemble::Texture2D* on = snapshot(sample, dir_ / "on");
    Zemble::Texture2D* off = snapshot(dark, dir_ / "off");
    ASSERT_NE(on, nullptr);
    ASSERT_NE(off, nullptr);
    ASSERT_EQ(on->width(), off->width());
    ASSERT_EQ(on->height(), off->height());
    const int w = off->width(), h = off->height();
    auto luminance = [](const Zemble::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    // The lamp: the near-white pixels of the picture without bloom.
    int x0 = w, y0 = h, x1 = -1, y1 = -1, lamp = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Zemble::Color c = off->GetPixel(x, y);
            if (c.r > 0.95f && c.g > 0.95f && c.b > 0.9f) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                ++lamp;
            }
        }
    ASSERT_GT(lamp, 50) << "no bright lamp in the picture";
    // A ring from 3 to 12 pixels outside the lamp's box.
    float onSum = 0, offSum = 0;
    int ring = 0;
    for (int y = std::max(0, y0 - 12); y <= std::min(h - 1, y1 + 12); ++y)
        for (int x = std::max(0, x0 - 12); x <= std::min(w - 1, x1 + 12); ++x) {
            const int dx = x < x0 ? x0 - x : (x > x1 ? x - x1 : 0), dy = y < y0 ? y0 - y : (y > y1 ? y - y1 : 0);
            if (std::max(dx, dy) < 3) continue;
            onSum += luminance(on->GetPixel(x, y));
            offSum += luminance(off->GetPixel(x, y));
            ++ring;
        }
    ASSERT_GT(ring, 0);
    EXPECT_GT(onSum / ring, offSum / ring + 0.03f) << "around the lamp: with bloom " << onSum / ring << ", without " << offSum / ring;
    const Zemble::Color skyOn = on->GetPixel(w / 2, h - 10), skyOff = off->GetPixel(w / 2, h - 10);
    EXPECT_NEAR(luminance(skyOn), luminance(skyOff), 0.02f);
    Zemble::Object::DestroyImmediate(on);
    Zemble::Object::DestroyImmediate(off);
}

// The showcase's bundle carries a pipeline asset (through its quality configuration) whose
// feature settings switch on the outline, the planar shadow and the lens flare: the red cube
// gets a yellow rim, its shadow on the ground the planar shadow's tint, and the sky the flare's
// sprites, against the same showcase with every feature off; the rest of the picture is the same.
TEST_F(Client, TheShowcaseFeaturesDrawWhereTheirSettingsSwitchThemOn) {
    const std::string packer = std::string(HOST_BINARY_DIR) + "/bin/bundle-packer";
    auto snapshot = [&](const fs::path& game, const fs::path& run) -> Zemble::Texture2D* {
        fs::create_directories(run);
        const std::string pack = packer + " '" + game.string() + "' '" + (run / "StreamingAssets").string() + "' > /dev/null";
        if (std::system(pack.c_str()) != 0) return nullptr;
        ClientRun client = RunClient(run, {"--frames", "6", "--fps", "60", "--development", "--load-asset",
                                           "sample/showcase:showcase.prefab", "--frame-snapshot", "frame.png"});
        EXPECT_EQ(client.exitCode, 0) << client.output;
        EXPECT_EQ(client.output.find("No shader program for shader \"Vesk/Role\""), std::string::npos) << client.output;
        return clienttest::LoadPicture(run / "frame.png");
    };
    const fs::path sample = fs::path(HOST_SOURCE_DIR) / "samples/game";
    const fs::path plain = dir_ / "game-without-features";
    fs::copy(sample, plain, fs::copy_options::recursive);
    std::ofstream(plain / "Assets/Showcase/features.asset", std::ios::trunc) << R"({"type": "QzFeaturesSettings", "fields": {}})";
    Zemble::Texture2D* on = snapshot(sample, dir_ / "on");
    Zemble::Texture2D* off = snapshot(plain, dir_ / "off");
    ASSERT_NE(on, nullptr);
    ASSERT_NE(off, nullptr);
    ASSERT_EQ(on->width(), off->width());
    ASSERT_EQ(on->height(), off->height());
    const int w = off->width(), h = off->height();
    auto luminance = [](const Zemble::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    auto red = [](const Zemble::Color& c) { return c.r > c.g + 0.3f && c.r > c.b + 0.3f; };
    auto yellow = [](const Zemble::Color& c) { return c.r > 0.8f && c.g > 0.65f && c.b < 0.4f; };

    // The rim: pixels one or two steps left or right of the cube's red pixels, in the rows
    // where the cube shows.
    std::vector<char> cube(size_t(w) * size_t(h), 0);
    int cubePixels = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (red(off->GetPixel(x, y))) cube[size_t(y) * size_t(w) + size_t(x)] = 1, ++cubePixels;
    ASSERT_GT(cubePixels, 500) << "no red cube in the picture";
    int rim = 0, rimYellowOn = 0, rimYellowOff = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 2; x < w - 2; ++x) {
            if (cube[size_t(y) * size_t(w) + size_t(x)]) continue;
            bool beside = false;
            for (int d : {-2, -1, 1, 2}) beside = beside || cube[size_t(y) * size_t(w) + size_t(x + d)];
            if (!beside) continue;
            ++rim;
            rimYellowOn += yellow(on->GetPixel(x, y));
            rimYellowOff += yellow(off->GetPixel(x, y));
        }
    ASSERT_GT(rim, 100);
    EXPECT_GT(rimYellowOn, rim / 3) << "the outline around the cube: " << rimYellowOn << " of " << rim << " rim pixels";
    EXPECT_EQ(rimYellowOff, 0);

    // The flare: sky pixels (the camera's background colour without features) that the flare's
    // sprites brighten. Nothing else brightens but the rim.
    const Zemble::Color background(0.1f, 0.2f, 0.6f, 1);
    auto nearCube = [&](int x, int y) {
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx) {
                const int cx = x + dx, cy = y + dy;
                if (cx >= 0 && cy >= 0 && cx < w && cy < h && cube[size_t(cy) * size_t(w) + size_t(cx)]) return true;
            }
        return false;
    };
    int flared = 0, elsewhere = 0;
    std::string where;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Zemble::Color a = on->GetPixel(x, y), b = off->GetPixel(x, y);
            if (luminance(a) < luminance(b) + 0.25f || nearCube(x, y)) continue;
            if (std::fabs(b.r - background.r) < 0.08f && std::fabs(b.b - background.b) < 0.08f) ++flared;
            else if (++elsewhere <= 8) where += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    EXPECT_GT(flared, 100) << "the lens flare's sprites";
    EXPECT_EQ(elsewhere, 0) << "brightened away from the rim and the sky, at" << where;

    // The planar shadow: the cube's shadow on the ground (dark in both) takes the shadow's
    // blue tint; the lit ground beside it and the sky far from the flare are as they were.
    auto ground = [&](Zemble::Texture2D* picture, float x, float z) {
        const float tilt = 2.0f * std::atan2(0.2898f, 0.9571f), half = std::tan(30.0f * 3.14159265f / 180.0f);
        const float rx = x, ry = -4.0f, rz = z + 6.0f;
        const float up = ry * std::cos(tilt) + rz * std::sin(tilt), ahead = -ry * std::sin(tilt) + rz * std::cos(tilt);
        const int px = int(float(w) / 2 + rx / ahead / (half * float(w) / float(h)) * float(w) / 2);
        const int py = int(float(h) / 2 + up / ahead / half * float(h) / 2);
        Zemble::Color sum(0, 0, 0, 0);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) sum = sum + picture->GetPixel(px + dx, py + dy) * (1.0f / 25);
        return sum;
    };
    const Zemble::Color shadowOn = ground(on, -0.85f, 0.9f), shadowOff = ground(off, -0.85f, 0.9f);
    EXPECT_GT(shadowOn.b, shadowOff.b + 0.08f) << "the planar shadow's tint over the cube's shadow";
    EXPECT_LT(luminance(shadowOn), 0.3f) << "still a shadow";
    EXPECT_NEAR(luminance(ground(on, -2.0f, 0.9f)), luminance(ground(off, -2.0f, 0.9f)), 0.02f);
    EXPECT_NEAR(luminance(on->GetPixel(w - 20, h - 20)), luminance(off->GetPixel(w - 20, h - 20)), 0.02f);
    Zemble::Object::DestroyImmediate(on);
    Zemble::Object::DestroyImmediate(off);
}

// The tour's bolt carries an effect clock set in the world template: the script reads the
// template's times from it and its finish arrives from the clock the launch restarted.
TEST_F(Client, TheBoltsEffectClockRunsOnTheTemplatesTimes) {
    const std::string packer = std::string(HOST_BINARY_DIR) + "/bin/bundle-packer";
    const std::string pack = packer + " " + std::string(HOST_SOURCE_DIR) + "/samples/game " +
                             (dir_ / "StreamingAssets").string() + " > /dev/null";
    ASSERT_EQ(std::system(pack.c_str()), 0);
    // No restart cuts the bolt short. At 3 frames a second every build's frame is a third of a
    // second of game time (the engine's longest step), so the same frames see the bolt fired
    // and finished in the optimised build and in the sanitizer builds, whose painted frames
    // take up to a second.
    ::setenv("SAMPLE_RESTART_AFTER", "1000", 1);
    ClientRun run = RunClient(dir_, {"--frames", "24", "--fps", "3", "--development", "--no-paint"});
    ::unsetenv("SAMPLE_RESTART_AFTER");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const size_t fired = run.output.find("[sample] world: bolt fired at the lamp; its effect plays 0.4 s, fading 0.2 s");
    ASSERT_NE(fired, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[sample] world: bolt effect finished after its 0.4 s and 0.2 s fade-out", fired), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("WaitFinsh"), std::string::npos) << run.output;
}

// The tour's sun is turned by the environment's day-night profile from the bundle: the sample's
// profile (hour 10, the sun level at hour 6, 30 degrees per hour halved) stands it at 60
// degrees; a copy of the sample whose profile says hour 8 and 20 degrees per hour gets 20.
TEST_F(Client, TheToursSunFollowsItsDayNightProfile) {
    const std::string packer = std::string(HOST_BINARY_DIR) + "/bin/bundle-packer";
    auto sunLines = [&](const fs::path& game, const fs::path& run) {
        fs::create_directories(run);
        const std::string pack = packer + " '" + game.string() + "' '" + (run / "StreamingAssets").string() + "' > /dev/null";
        EXPECT_EQ(std::system(pack.c_str()), 0);
        ClientRun client = RunClient(run, {"--frames", "30", "--fps", "10", "--development"});
        EXPECT_EQ(client.exitCode, 0) << client.output;
        std::vector<std::string> lines;
        const std::string marker = "[sample] world: sun at ";
        for (size_t at = client.output.find(marker); at != std::string::npos; at = client.output.find(marker, at + 1))
            lines.push_back(client.output.substr(at, client.output.find('\n', at) - at));
        EXPECT_FALSE(lines.empty()) << client.output;
        return lines;
    };
    const fs::path sample = fs::path(HOST_SOURCE_DIR) / "samples/game";
    const fs::path other = dir_ / "game-other-hour";
    fs::copy(sample, other, fs::copy_options::recursive);
    std::ofstream(other / "Assets/Showcase/day.asset", std::ios::trunc)
        << R"({"type": "QzDayNightTimeExProfile", "fields": {"hours": 8, "initialHour": 6, "degreesPerHour": 20,
              "lightDegree": {"x": 0, "y": -30, "z": 0}}})";
    for (const std::string& line : sunLines(sample, dir_ / "authored")) EXPECT_EQ(line, "[sample] world: sun at 60 degrees");
    for (const std::string& line : sunLines(other, dir_ / "other")) EXPECT_EQ(line, "[sample] world: sun at 20 degrees");
}

// Quitting with work in flight: a stalled web request of the scripts, a bundle download that
// cannot finish (the bundle is not among the shipped files), the loading routine and the
// scripts' delayed task. The exit is ordered whatever order the static objects die in: no
// sanitizer report, exit code 0.
TEST_F(Client, QuitsCleanlyWithRequestsDownloadsAndRoutinesInFlight) {
    testsupport::HttpTestServer server([](const testsupport::HttpRequest&) {
        testsupport::HttpResponse stalled;
        stalled.stallMs = -1;
        return stalled;
    });
    const std::string packer = std::string(HOST_BINARY_DIR) + "/bin/bundle-packer";
    const std::string pack = packer + " " + std::string(HOST_SOURCE_DIR) + "/samples/game " +
                             (dir_ / "StreamingAssets").string() + " > /dev/null";
    ASSERT_EQ(std::system(pack.c_str()), 0);
    const fs::path list = dir_ / "StreamingAssets" / "file_list.txt";
    std::string kept;
    {
        std::ifstream in(list);
        for (std::string line; std::getline(in, line);)
            if (line.find("sample/art") == std::string::npos) kept += line + "\n";
    }
    std::ofstream(list, std::ios::trunc) << kept;
    ::setenv("SAMPLE_WEB_URL", server.Url("/stalled").c_str(), 1);
    ClientRun run = RunClient(dir_, {"--frames", "5", "--fps", "60", "--development", "--load-asset", "sample/art:about.txt"});
    ::unsetenv("SAMPLE_WEB_URL");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Host stopping after 5 frames"), std::string::npos) << run.output;
    server.Stop();
}

// A shipped asset manifest that is damaged or missing: the check says so and the client runs on.
TEST_F(Client, LoadAssetWithAnUnreadableShippedManifestLogsAndRunsOn) {
    const std::string packer = std::string(HOST_BINARY_DIR) + "/bin/bundle-packer";
    const std::string pack = packer + " " + std::string(HOST_SOURCE_DIR) + "/samples/game " +
                             (dir_ / "StreamingAssets").string() + " > /dev/null";
    ASSERT_EQ(std::system(pack.c_str()), 0);
    const fs::path manifest = dir_ / "StreamingAssets" / "AssetBundle" / "AssetBundle";
    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing" : "damaged");
        if (missing) fs::remove(manifest);
        else std::ofstream(manifest, std::ios::trunc) << "not a bundle";
        ClientRun run = RunClient(dir_, {"--frames", "5", "--fps", "60", "--development", "--load-asset", "sample/art:about.txt"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("Can not load local manifest: AssetBundle"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("[client] asset sample/art:about.txt not loaded: the shipped asset manifest cannot be opened"),
                  std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("Host stopping after 5 frames"), std::string::npos) << run.output;
    }
}
