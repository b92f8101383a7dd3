// The video player over clips encoded in the test: preparation on the worker, frames on the
// engine clock into the texture, the loop point, seeking, addresses into zip archives, and the
// error event for bad addresses and damaged files.
#include <gtest/gtest.h>

#include <minizip/zip.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/video/VideoPlayer.h"
#include "support/video/VideoEncoding.h"

using namespace Zemble;
namespace fs = std::filesystem;

namespace {

// Gives each test a player, a directory for its files and a list of the player's events in the
// order they arrived, written as short strings. Tests move the engine clock through frames and
// then wait, in steps of no time, for the worker to catch up, so the outcome hangs on clock time
// and not on the machine's speed.
class VideoPlayerTest : public ::testing::Test {
protected:
    // Declared first, so it is built before the members below and destroyed after them.
    FrameStepper frames;
    fs::path dir;
    Ref<VideoPlayer> player;
    std::vector<std::string> events;

    void SetUp() override {
        // The test's name is part of the path, which keeps the files of different tests apart.
        dir = fs::temp_directory_path() / ("video_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        GameObject* go = GameObject::Create("Video");
        // The object stays inactive while the component is configured, so playOnAwake is already
        // false and the listeners are in place when it is activated.
        go->SetActive(false);
        player = go->AddComponent<VideoPlayer>();
        player->playOnAwake = false;
        player->sendFrameReadyEvents = true;
        player->prepareCompleted.Add([this](VideoPlayer*) { events.push_back("prepared"); });
        player->loopPointReached.Add([this](VideoPlayer*) { events.push_back("loop"); });
        player->frameReady.Add([this](VideoPlayer*, int64_t f) { events.push_back("frame " + std::to_string(f)); });
        player->errorReceived.Add([this](VideoPlayer*, std::string m) { events.push_back("error " + m); });
        go->SetActive(true);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const fs::path p = dir / name;
        // The stream is a temporary that is closed at the end of this statement, so the file is
        // complete on disk before its path is returned.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }
    // Steps frames of no time until `done` (the worker is a real thread: bounded by wall time).
    bool StepUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the first step, so one that already holds costs no frame.
        // After 10 seconds the result is false, so a stuck worker fails the test rather than
        // hanging it.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            frames.Step(1, 0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames of no time until frame `f` shows: a frame shows what the worker has ready.
    bool Shows(int64_t f) {
        // Waiting for f or later and then comparing exactly makes an overshoot fail at once: with
        // frame 3 on show, Shows(2) returns false without waiting out the limit.
        return StepUntil([&] { return player->frame() >= f; }) && player->frame() == f;
    }
    bool Has(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
    int Level() const {
        auto* tex = player->texture();
        // Without a texture the result is -1, which lies outside the 0 to 255 range of real
        // levels.
        if (!tex) return -1;
        return static_cast<int>(std::lround(tex->ReadSlice(0, 0)[0].r * 255.0f));
    }
    void PrepareUrl(const std::string& url) {
        player->source = VideoSource::Url;
        player->url = url;
        player->Prepare();
        // Any event ends the wait, so a failed preparation is reported straight away with its
        // error text as the message. The list cannot be empty when front() is called, because this
        // assertion has passed.
        ASSERT_TRUE(StepUntil([&] { return Has("prepared") || !events.empty(); }));
        ASSERT_TRUE(Has("prepared")) << events.front();
    }
};

TEST_F(VideoPlayerTest, FramesFollowTheEngineClockIntoTheTextureUntilTheLoopPoint) {
    // The encoder takes the frame count and then the rate: 10 frames at 10 per second last 1.0 s.
    PrepareUrl(Write("ten.mp4", testsupport::EncodeTestVideo(10, 10)));
    EXPECT_TRUE(player->isPrepared());
    EXPECT_EQ(player->frameCount(), 10u);
    EXPECT_FLOAT_EQ(player->frameRate(), 10.0f);
    EXPECT_DOUBLE_EQ(player->length(), 1.0);
    EXPECT_EQ(player->audioTrackCount(), 0);

    events.clear();
    player->Play();
    // This step puts frame 0 on show and its 0.1 s does not count towards playback. If it did, the
    // 0.25 s below would reach 0.35 s and frame 3.
    frames.Step(1, 0.1);
    EXPECT_TRUE(player->isPlaying());
    ASSERT_TRUE(Shows(0));
    // The tolerance of 4 levels allows for colours that video compression does not return exactly.
    EXPECT_NEAR(Level(), testsupport::TestVideoRgb(0), 4);
    frames.Step(1, 0.25);  // 0.25 s: frames 1 and 2 are due
    ASSERT_TRUE(Shows(2));
    EXPECT_NEAR(Level(), testsupport::TestVideoRgb(2), 4);
    EXPECT_TRUE(Has("frame 1"));
    // Ten steps add 1.0 s to the 0.25 s already played, which is past the 1.0 s end. The wait
    // after it lets the worker deliver the remaining frames.
    frames.Step(10, 0.1);
    ASSERT_TRUE(StepUntil([&] { return !player->isPlaying(); }));
    EXPECT_TRUE(Has("frame 9"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "loop"), 1);
    EXPECT_FALSE(player->isPlaying()) << "not looping: it stops at the end";
    EXPECT_EQ(player->frame(), 9);
}

TEST_F(VideoPlayerTest, ALoopingPlayerStartsOverAndASeekShowsThatFrame) {
    auto* target = Object::Create<RenderTexture>(8, 8, 0);
    player->targetTexture = target;
    PrepareUrl("file://" + Write("five.mp4", testsupport::EncodeTestVideo(5, 5)));
    player->isLooping = true;
    player->Play();
    frames.Step(1, 0.1);
    // Five steps of 0.2 s cover exactly the length of 5 frames at 5 per second, so the clock has
    // just wrapped and the frame on show must be near the start again.
    frames.Step(5, 0.2);
    ASSERT_TRUE(StepUntil([&] { return Has("loop"); }));
    EXPECT_TRUE(player->isPlaying());
    EXPECT_LE(player->frame(), 1);
    EXPECT_EQ(player->texture(), target);

    // Shows steps no time, so playback cannot run past the frame sought while the worker fetches
    // it.
    player->SetFrame(3);
    ASSERT_TRUE(Shows(3));
    EXPECT_NEAR(Level(), testsupport::TestVideoRgb(3), 4);
}

TEST_F(VideoPlayerTest, AnAddressIntoAZipArchivePlays) {
    const std::vector<uint8_t> video = testsupport::EncodeTestVideo(4, 10);
    const std::string archive = (dir / "package.apk").string();
    zipFile zip = zipOpen(archive.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    // The entry is deflated, so its bytes cannot be played straight out of the archive: they have
    // to be unpacked first.
    ASSERT_EQ(zipOpenNewFileInZip(zip, "assets/intro.mp4", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6), ZIP_OK);
    zipWriteInFileInZip(zip, video.data(), static_cast<unsigned>(video.size()));
    zipCloseFileInZip(zip);
    // Closing writes the archive's central directory, without which a reader cannot find the
    // entry, so it must come before the player opens the file.
    zipClose(zip, nullptr);

    // What stands before "!/" is the path of the archive, and what follows is the entry's name as
    // stored, without a leading slash.
    PrepareUrl("jar:file://" + archive + "!/assets/intro.mp4");
    EXPECT_EQ(player->frameCount(), 4u);
    player->Play();
    frames.Step(1, 0.1);
    EXPECT_TRUE(Shows(0));
}

TEST_F(VideoPlayerTest, BadAddressesAndDamagedFilesRaiseTheErrorEvent) {
    std::vector<uint8_t> video = testsupport::EncodeTestVideo(10, 10);
    std::vector<uint8_t> truncated(video.begin(), video.begin() + static_cast<long>(video.size() / 2));
    std::vector<uint8_t> noise(4096);
    // A fixed pattern, 7, 138, 13 and so on modulo 256, so the bytes are the same in every run.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 131 + 7);
    const std::string cases[] = {
        "http://example.invalid/video.mp4",
        (dir / "missing.mp4").string(),
        "jar:file://" + (dir / "missing.apk").string() + "!/assets/a.mp4",
        Write("truncated.mp4", truncated),
        Write("noise.mp4", noise),
    };
    for (const std::string& url : cases) {
        // One player goes through all the cases, so an error left from the previous address would
        // end the wait below too early. Reuse also shows that a failure does not stop the next
        // address from being tried.
        events.clear();
        player->source = VideoSource::Url;
        player->url = url;
        player->Play();
        ASSERT_TRUE(StepUntil([&] { return !events.empty(); })) << url;
        // A few frames of real time give a player that wrongly carried on the chance to start
        // before its state is checked.
        frames.Step(3, 0.1);
        ASSERT_FALSE(events.empty());
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(events.front().rfind("error ", 0), 0u) << url << ": " << events.front();
        EXPECT_FALSE(player->isPlaying());
        EXPECT_FALSE(player->isPrepared());
    }
    events.clear();
    player->url.clear();
    player->Play();  // nothing to open: nothing happens
    frames.Step(3, 0.1);
    EXPECT_TRUE(events.empty());
}

TEST_F(VideoPlayerTest, ClipsPlayFromTheirBytesAndCountTheirFacts) {
    std::string error;
    // Create returns null for bytes it cannot read and puts the reason in error, as the 100 equal
    // bytes below show.
    Ref<VideoClip> clip(VideoClip::Create("intro", testsupport::EncodeTestVideo(250, 30), error));
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->frameCount, 250u);
    EXPECT_DOUBLE_EQ(clip->frameRate, 30.0);
    EXPECT_EQ(VideoClip::Create("bad", std::vector<uint8_t>(100, 1), error), nullptr);
    EXPECT_FALSE(error.empty());

    player->source = VideoSource::VideoClip;
    player->clip = clip;
    // Play is called without Prepare, so the player prepares the clip by itself; the wait steps no
    // time, so playback is still at its start when it ends.
    player->Play();
    ASSERT_TRUE(StepUntil([&] { return player->isPlaying(); }));
    // 4 x 0.25 s at 30 frames per second makes frame 30 due.
    frames.Step(4, 0.25);
    ASSERT_TRUE(Shows(30));
    player->Pause();
    // Unpaused, these 0.75 s would carry playback about 22 frames further.
    frames.Step(3, 0.25);
    EXPECT_EQ(player->frame(), 30);
    EXPECT_FALSE(player->isPlaying());
}

// A decoder slower than the clock: a quarter of a 100-frame video is due at once, far more
// than the worker has decoded ahead. The frame shows what is ready without waiting for the
// rest, and later frames catch up in order, never ahead of the clock.
TEST_F(VideoPlayerTest, AFrameShowsWhatIsDecodedAndNeverWaitsForTheDecoder) {
    PrepareUrl(Write("hundred.mp4", testsupport::EncodeTestVideo(100, 100)));
    events.clear();
    player->Play();
    // Starts playback without moving the clock, so the next step alone decides that frame 25 of
    // 100 per second is due.
    frames.Step(1, 0.0);
    frames.Step(1, 0.25);  // frame 25 is due
    EXPECT_LT(player->frame(), 10) << "the frame waited for the decoder";
    std::vector<int64_t> seen;
    // Added after the large step, so it records only the frames shown while the player catches up.
    player->frameReady.Add([&](VideoPlayer*, int64_t f) { seen.push_back(f); });
    ASSERT_TRUE(Shows(25));
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 25) << "nothing past the clock";
    EXPECT_FALSE(Has("loop"));
    // Another 1.0 s takes the clock to 1.25 s in a clip of 1.0 s. The loop event may come only
    // after frame 99 has been shown, however late the worker delivers it.
    frames.Step(4, 0.25);  // past the end: the loop point waits for the last frame
    ASSERT_TRUE(StepUntil([&] { return Has("loop"); }));
    EXPECT_EQ(player->frame(), 99);
    EXPECT_FALSE(player->isPlaying());
}

} // namespace
