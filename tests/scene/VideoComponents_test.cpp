// The scripts' video players over clips encoded in the test: the four callbacks, length and
// seek queries, a clip loaded from a bundle file (twice), and the controller's own timing.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "support/assets/AssetTestFixture.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/video/VideoPlayer.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "scene/VideoController.h"
#include "scene/VideoMovie.h"
#include "support/video/VideoEncoding.h"

using namespace Zemble;
using Zemble::UI::RawImage;

namespace {

// Real clips are decoded on a worker thread while game time moves only when a test steps the
// frames. Tests wait for the decoder with Until() and advance the video with steps of a known
// length, which keeps the two clocks apart.
class VideoComponentsTest : public assets_test::AssetsTest {
protected:
    Ref<VideoPlayer> player;
    Ref<RawImage> image;

    // The object stays inactive so that a test can add its component and set it up before the
    // start step. playOnAwake is off, so playback has to come from the component under test and
    // not from the player itself.
    GameObject* Stage() {
        GameObject* go = GameObject::Create("Video");
        go->SetActive(false);
        player = go->AddComponent<VideoPlayer>();
        player->playOnAwake = false;
        GameObject* screen = GameObject::Create("Screen");
        screen->AddComponent<RectTransform>();
        image = screen->AddComponent<RawImage>();
        return go;
    }
    std::string File(const std::string& name, const std::vector<uint8_t>& bytes) {
        const auto path = root / name;
        // The stream is a temporary that is destroyed at the end of this statement. The file is
        // thus flushed and closed before its path is handed to a player.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    // The worker is a real thread: frames of no time until `done`, bounded by wall time.
    bool Until(const std::function<bool()>& done) {
        // A decoder that never gets there makes the wait return false after ten seconds, and the
        // test fails instead of hanging.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // Stepping by 0 seconds lets the player pick up finished frames without moving the
            // video on. A test that counts seconds is not disturbed by how long this loop runs.
            frames.Step(1, 0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

// The callbacks and the clip are set while the object is still inactive, so they have to be kept
// until the start step. Passing null for the end callback does not remove the earlier one, which
// the count of 1 at the end confirms.
TEST_F(VideoComponentsTest, AMovieSetBeforeItsStartPlaysAndReachesItsCallbacks) {
    GameObject* go = Stage();
    VideoMovie* movie = go->AddComponent<VideoMovie>();
    movie->rawImage = image.get();
    int prepared = 0, playing = 0, ended = 0;
    std::string error;
    movie->SetPlayerPlayCallBack([&](VideoPlayer*) { ++prepared; });
    movie->SetVideoPlayingCallBack([&](VideoPlayer*) { ++playing; });
    movie->SetPlayEndOrPlayLoopCallBack([&](VideoPlayer*) { ++ended; });
    movie->SetPlayEndOrPlayLoopCallBack(nullptr);  // kept
    movie->SetPlayerErrorCallBack([&](VideoPlayer*, const std::string& m) { error = m; });
    movie->SetVideoClip(File("intro.mp4", testsupport::EncodeTestVideo(250, 30)));
    go->SetActive(true);
    frames.Step(1, 0.0);  // the start step applies the address and plays
    ASSERT_TRUE(movie->started());
    EXPECT_EQ(movie->renderTexture()->name(), "VideoMovieRT");
    ASSERT_TRUE(Until([&] { return player->isPlaying(); }));
    EXPECT_EQ(prepared, 1);
    // 250 / 30 is about 8.33 seconds. GetTime gives whole seconds and cuts that to 8, while
    // GetTimeLength keeps the fraction.
    EXPECT_EQ(movie->GetTime(), 8) << "250 frames at 30 per second";
    EXPECT_NEAR(movie->GetTimeLength(), 250.0 / 30.0, 1e-9);
    EXPECT_FLOAT_EQ(movie->GetFrameRate(), 30.0f);
    frames.Step(2, 0.1);
    // 0.2 s in: the frames up to the sixth are due, shown as the decoder thread has them ready
    // (a loaded machine decodes them a few frames later).
    ASSERT_TRUE(Until([&] { return playing >= 3; })) << playing;
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->texture(), player->texture());

    // Second 8 is frame 240, with ten frames or a third of a second left. The ten steps add up to
    // a full second and so run well past the end, which must still be reported once.
    movie->SetTime(8);
    frames.Step(10, 0.1);
    ASSERT_TRUE(Until([&] { return ended > 0; }));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(error.empty());

    // An address the player cannot open reaches the error callback instead of throwing, and the
    // movie object stays the same.
    movie->SetVideoClip("http://example.invalid/intro.mp4");
    ASSERT_TRUE(Until([&] { return !error.empty(); }));
    EXPECT_NE(error.find("unsupported video address"), std::string::npos) << error;
}

TEST_F(VideoComponentsTest, SetTimeSeeksToTheSecondsFrameAndPlays) {
    GameObject* go = Stage();
    VideoMovie* movie = go->AddComponent<VideoMovie>();
    std::string error;
    Ref<VideoClip> clip(VideoClip::Create("clip", testsupport::EncodeTestVideo(100, 25), error));
    ASSERT_TRUE(clip) << error;
    movie->SetVideoClip(clip.get(), false);
    go->SetActive(true);
    // Three steps are enough for the start and some frames more, so a clip that played by itself
    // would show here.
    frames.Step(3, 0.1);
    EXPECT_FALSE(player->isPlaying()) << "no auto-play";
    // At 25 frames per second, second 3 is frame 75. SetTime also starts the playback that was
    // left off until now, and the wait adds no game time, so the frame is still exactly 75 when it
    // is read.
    movie->SetTime(3);
    ASSERT_TRUE(Until([&] { return player->isPlaying() && player->frame() >= 75; }));
    EXPECT_EQ(player->frame(), 75);
    EXPECT_TRUE(player->isPlaying());
    movie->PlayOrPause();
    EXPECT_FALSE(player->isPlaying());
    // The movie was paused at frame 75, so reading frame 0 afterwards means that Play(true) starts
    // over instead of resuming.
    movie->Play(true);
    ASSERT_TRUE(Until([&] { return player->frame() >= 0; }));
    EXPECT_EQ(player->frame(), 0);
}

TEST_F(VideoComponentsTest, AClipLoadsFromABundleFileAgainAndAnUnreadableFileRaises) {
    assets_test::SourceStore store;
    const std::vector<uint8_t> video = testsupport::EncodeTestVideo(10, 10);
    store.bundles["video/intro"] = {"Assets/Video/0.mp4"};
    store.files["Assets/Video/0.mp4"] = std::string(video.begin(), video.end());
    assets_test::PackedStore packed = Pack(store, "videos");
    const std::string path = packed.BundleFile("video/intro").string();
    // The same file is loaded twice, so the first load must leave nothing behind that blocks the
    // second. `got` is new in each round and is read right after the call, so the callback has to
    // run before LoadVideoClicp returns.
    for (int i = 0; i < 2; ++i) {
        Ref<VideoClip> got;
        VideoMovie::LoadVideoClicp(path, [&](VideoClip* clip) { got = clip; });
        ASSERT_TRUE(got) << "load " << i;
        EXPECT_EQ(got->frameCount, 10u);
    }
    // A file that cannot be read raises, and the callback is not called with a null clip: reaching
    // it would fail the test.
    EXPECT_THROW(VideoMovie::LoadVideoClicp((root / "missing.bundle").string(), [](VideoClip*) { FAIL(); }),
                 Zemble::NullReferenceException);
    EXPECT_EQ(VideoMovie::GetFilePath("a.mp4"), "jar:file://" + Application::dataPath() + "!/assets/a.mp4");
    EXPECT_EQ(VideoMovie::GetFilePath2("a.mp4"), Application::dataPath() + "!assets/a.mp4");
}

// The controller counts game time itself, and its delay and finish callbacks depend on that count.
// The steps below are chosen to stop just short of a limit and then to pass it.
TEST_F(VideoComponentsTest, TheControllerFiresTheDelayOnceAndFinishesOnItsOwnCount) {
    GameObject* go = Stage();
    VideoController* controller = go->AddComponent<VideoController>();
    controller->rawImage = image.get();
    go->SetActive(true);
    frames.Step(1, 0.0);
    // The controller was given no player: it takes the one on its own object when it starts.
    ASSERT_EQ(controller->videoPlayer.get(), player.get());
    std::string error;
    Ref<VideoClip> clip(VideoClip::Create("clip", testsupport::EncodeTestVideo(100, 10), error));  // 10 s
    ASSERT_TRUE(clip) << error;
    std::vector<double> delays, finishes;
    controller->SetDeleyCallBack([&] { delays.push_back(controller->elapsed()); }, 2.0f);
    controller->SetPlayFinishCallback([&] { finishes.push_back(1); });
    controller->PlayVideoClip(clip.get());
    // The routine looks again each second of game time until the player is prepared: it plays
    // within a second (at once when the decoder thread had opened the clip by its first look).
    ASSERT_TRUE(Until([&] { return player->isPrepared(); }));
    // Four steps of 0.25 cover the one second between two looks. Leaving the loop as soon as
    // playback begins keeps the count from running ahead of the checks below.
    for (int i = 0; i < 4 && !controller->isPlaying(); ++i) frames.Step(1, 0.25);
    frames.Step(1, 0.0);
    ASSERT_TRUE(controller->isPlaying());
    EXPECT_DOUBLE_EQ(controller->length(), 10.0);

    for (int i = 0; i < 19; ++i) frames.Step(1, 0.1);
    EXPECT_TRUE(delays.empty()) << "1.9 s counted";
    // Twenty steps of 0.1 may add up to slightly less than 2.0 in floating point, so a second step
    // makes sure the delay is passed. The callback still fires once.
    frames.Step(1, 0.1);
    frames.Step(1, 0.1);
    EXPECT_EQ(delays.size(), 1u);
    // 21 steps are counted so far, and 75 more make 9.6 seconds, short of the clip's 10. The ten
    // after that bring it to 10.6, where the finish is due.
    for (int i = 0; i < 75; ++i) frames.Step(1, 0.1);
    EXPECT_TRUE(finishes.empty());
    for (int i = 0; i < 10; ++i) frames.Step(1, 0.1);
    EXPECT_EQ(finishes.size(), 1u);
    EXPECT_EQ(delays.size(), 1u);
    EXPECT_FALSE(controller->isPlaying());
    EXPECT_FALSE(player->isPlaying()) << "stopped at the finish";

    // Stopped in the middle, a video by address counts from 0 again, as one by clip does.
    controller->PlayVideoClip(clip.get());
    frames.Step(4, 0.25);
    frames.Step(1, 0.0);
    ASSERT_TRUE(controller->isPlaying());
    frames.Step(30, 0.1);
    // Stop leaves the count where it was, at about 3 seconds. Starting the next video is what sets
    // it to 0, at once and without waiting for a frame.
    controller->Stop();
    EXPECT_GT(controller->elapsed(), 2.5);
    controller->PlayVideo(File("again.mp4", testsupport::EncodeTestVideo(30, 10)));
    EXPECT_DOUBLE_EQ(controller->elapsed(), 0.0);
}

} // namespace
