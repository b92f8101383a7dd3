// The audio manager's plays by asset ID over the real asset pipeline: items and clips packed into
// a shipped bundle, loaded through the scriptable-object pool.
#include <sndfile.h>

#include <cmath>

#include "support/assets/AssetTestFixture.h"
#include "framework/assets/AssetID.h"
#include "framework/assets/ScriptableAudioItemLoader.h"
#include "framework/assets/ScriptablePool.h"
#include "framework/core/AudioManager.h"
#include "framework/core/AudioSingleController.h"

namespace {

using namespace Takrel;

// A one-second mono WAV at 1000 frames per second.
std::string WavBytes(const assets_test::fs::path& dir) {
    auto path = dir / "tone.wav";
    SF_INFO info{};
    info.samplerate = 1000;
    info.channels = 1;
    // libsndfile takes rate, channels and format from this struct when it opens a file for
    // writing, so all three are set before sf_open.
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    std::vector<float> data(1000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = 0.25f * std::sin(static_cast<float>(i) * 0.1f);
    if (file) {
        sf_writef_float(file, data.data(), static_cast<sf_count_t>(data.size()));
        // Closing completes the WAV header on disk, so it has to come before the file is read
        // back.
        sf_close(file);
    }
    return assets_test::ReadText(path);
}

// Ships one bundle with a clip and two audio items that use it. Hit sets a volume of 0.5 and Once
// a maxCount of 1, so each test can tell which item's settings took effect.
class AudioPlayAndForgetTest : public assets_test::AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        assets_test::SourceStore s;
        s.bundles["audio/sfx"] = {"Assets/Audio/HitClip.wav", "Assets/Audio/Hit.asset", "Assets/Audio/Once.asset"};
        // WavBytes writes into root, so the base SetUp has to run first.
        s.files["Assets/Audio/HitClip.wav"] = WavBytes(root);
        s.files["Assets/Audio/Hit.asset"] = R"({"type": "AudioItem", "fields": {"volume": 0.5,
            "subItems": [{"audioClip": {"asset": "Assets/Audio/HitClip.wav", "type": "AudioClip"}}]}})";
        s.files["Assets/Audio/Once.asset"] = R"({"type": "AudioItem", "fields": {"maxCount": 1,
            "subItems": [{"audioClip": {"asset": "Assets/Audio/HitClip.wav", "type": "AudioClip"}}]}})";
        Ship(s);
        StartPipeline();
        // The pool is a process-wide instance. Emptying it keeps items and play counts of an
        // earlier test out of this one.
        ScriptablePool::Instance().Reset();
        ScriptableAudioItemLoader::Install();
    }
    void TearDown() override {
        // Asks whether a manager exists before touching Instance(), as a test may end without one.
        // The loader is set through a static call and is cleared separately.
        if (AudioManager::InstanceExisted()) Zemble::Object::DestroyImmediate(AudioManager::Instance()->gameObject());
        AudioManager::SetItemLoader(nullptr);
        ScriptablePool::Instance().Reset();
        AssetsTest::TearDown();
    }
    // Counts log lines that contain the text. A line holding it twice still counts once.
    int Lines(const std::string& part) const {
        int n = 0;
        for (const auto& line : log->Lines()) n += line.message.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(AudioPlayAndForgetTest, LoadsTheItemThroughThePoolAndPlaysIt) {
    auto* target = Zemble::GameObject::Create("Target");
    target->transform()->SetPosition(Zemble::Vector3(2, 0, 0));
    AudioManager::PlayAndForget(AssetID("audio/sfx", "Hit"), target->transform());
    // The load runs over several frames, so the controller is awaited rather than expected right
    // after the call.
    ASSERT_TRUE(StepUntil([] { return !AudioManager::Instance()->Controllers().empty(); }));
    auto* controller = dynamic_cast<AudioSingleController*>(AudioManager::Instance()->Controllers().front().get());
    ASSERT_NE(controller, nullptr);
    Zemble::AudioSource* source = controller->Source();
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "HitClip");
    EXPECT_FLOAT_EQ(source->clip()->length(), 1.0f);
    // 0.5 is the volume field of Hit.asset, which shows that the item's data reached the audio
    // source.
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(controller->ToString(), "Hit");
    // The pool's reference went back as soon as the item played.
    auto cache = ScriptablePool::Instance().FindCache(AssetID("audio/sfx", "Hit"));
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->ReferenceCount(), 0);
    // The target stands at (2, 0, 0). After one more frame the source has to be at that place and
    // not at the origin.
    frames.Step();
    EXPECT_EQ(source->transform()->position(), Zemble::Vector3(2, 0, 0));
}

TEST_F(AudioPlayAndForgetTest, EveryLoadOfAnItemCountsAgainstTheSameLimit) {
    // All three plays are asked for before any frame runs, so their loads overlap. With maxCount 1
    // only one may end up playing.
    for (int i = 0; i < 3; ++i) AudioManager::PlayAndForget("audio/sfx", "Once");
    ASSERT_TRUE(StepUntil([] { return !AudioManager::Instance()->Controllers().empty(); }));
    frames.Step(2);  // the refused plays' dummies have left
    ASSERT_EQ(AudioManager::Instance()->Controllers().size(), 1u);
    // The item is read from the pool's cache because the count has to live on the one shared
    // object. If each load made its own copy, each copy would count from 0 and the limit would
    // never be reached.
    auto* item = dynamic_cast<AudioItem*>(ScriptablePool::Instance().FindCache(AssetID("audio/sfx", "Once"))->GetObject());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->PlayingCount(), 1);
    // One frame of 1.1 s passes the end of the 1 s clip.
    frames.Step(1, 1.1);  // the clip ends: the play is given back and the item plays again
    frames.Step();
    EXPECT_EQ(item->PlayingCount(), 0);
    AudioManager::PlayAndForget("audio/sfx", "Once");
    ASSERT_TRUE(StepUntil([] { return !AudioManager::Instance()->Controllers().empty(); }));
    // The same item pointer is read again: the new play went to the cached object and raised its
    // count from 0 to 1.
    EXPECT_EQ(item->PlayingCount(), 1);
}

TEST_F(AudioPlayAndForgetTest, AMissingAssetLogsOneLineWithTheLoadersError) {
    AudioManager::PlayAndForget(AssetID("audio/sfx", "Nope"), Zemble::Vector3(1, 1, 1));
    ASSERT_TRUE(StepUntil([this] { return Lines("PlayAndForget audio/sfx: Nope failed: ") > 0; }));
    // Five more frames give a repeated report the chance to show up before the lines are counted.
    frames.Step(5);
    EXPECT_EQ(Lines("PlayAndForget audio/sfx: Nope failed: "), 1);
    for (const auto& line : log->Lines())
        if (line.message.rfind("PlayAndForget", 0) == 0) {
            EXPECT_EQ(line.module, "AudioManager");
            // A message longer than the fixed prefix means that the loader's own error text
            // follows it.
            EXPECT_GT(line.message.size(), std::string("PlayAndForget audio/sfx: Nope failed: ").size());
        }
    EXPECT_TRUE(AudioManager::Instance()->Controllers().empty());
}

} // namespace
