/*
 * Checks audio clips, their route through asset bundles, playback timing, and the process-wide
 * audio settings and listener volume. Tones are written to a temporary folder with libsndfile,
 * then decoded directly or packed into a bundle and loaded from it. Playback tests do not wait for
 * real time: they move the frame stepper's clock forward and compare the source's position with
 * the seconds that passed.
 */
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioMixerGroup.h"
#include "platform/engine/audio/AudioSettings.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "tools/bundle-packer/BundlePacker.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "support/EngineTestSupport.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;
using namespace Zemble;

namespace {

// Writes a sine tone with libsndfile (format: SF_FORMAT_WAV | SF_FORMAT_PCM_16, or Ogg Vorbis).
void WriteTone(const fs::path& path, int format, int frames, int channels, int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // A fatal assertion in a helper leaves only the helper, so the calling test would go on after
    // a failure here.
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // Samples are interleaved, with one value per channel in each frame, and all channels carry
    // the same wave.
    std::vector<float> data(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) data[static_cast<size_t>(i) * channels + c] = 0.5f * std::sin(i * 0.05f);
    // The count is in frames, not in single samples, so it is not multiplied by the channels.
    sf_writef_float(file, data.data(), frames);
    sf_close(file);
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together give each test its own folder, even when
        // several test processes run at once.
        dir = fs::temp_directory_path() / ("audio-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Bundles loaded by a test come from files in this folder, so they are unloaded before the
        // folder is removed.
        AssetBundle::UnloadAllAssetBundles(true);
        fs::remove_all(dir);
    }
    // A playing-ready source with a clip of `seconds` (1000 frames per second).
    AudioSource* MakeSource(float seconds) {
        // At 1000 mono frames per second a sample index is the time in milliseconds: 0.75 s is
        // sample 750.
        auto* go = GameObject::Create("Speaker");
        auto* source = go->AddComponent<AudioSource>();
        source->SetClip(AudioClip::Create("tone", static_cast<int>(seconds * 1000), 1, 1000));
        return source;
    }
    FrameStepper frames;
    fs::path dir;
};

TEST_F(AudioTest, DecodesWavAndOggWithLengthAndSamples) {
    // Both tones last half a second: 4000 / 8000 and 11025 / 22050. One length check therefore
    // serves both, while channels and rates differ.
    struct Case {
        const char* file;
        int format;
        int channels;
        int rate;
        int frames;
    } cases[] = {
        {"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, 4000},
        {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 22050, 11025},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        WriteTone(dir / c.file, c.format, c.frames, c.channels, c.rate);
        std::string error;
        auto bytes = testsupport::ReadBytes(dir / c.file);
        AudioClip* clip = AudioClip::Decode("tone", bytes, error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_EQ(clip->samples(), c.frames);
        EXPECT_NEAR(clip->length(), 0.5f, 1e-4f);
        // Room for four frames. The read starts at frame 100, so the first value must be 0.5 *
        // sin(5), which shows that the offset counts frames and not samples.
        std::vector<float> window(static_cast<size_t>(c.channels) * 4);
        ASSERT_TRUE(clip->GetData(window, 100));
        // Vorbis is lossy and gets a wider tolerance than 16-bit PCM.
        EXPECT_NEAR(window[0], 0.5f * std::sin(100 * 0.05f), c.format & SF_FORMAT_VORBIS ? 0.05f : 1e-3f);
        // An offset equal to the length is already past the last frame, so the read is refused.
        EXPECT_FALSE(clip->GetData(window, c.frames));
    }
}

TEST_F(AudioTest, RefusesBytesThatAreNoSound) {
    std::string error;
    // The bytes start like a WAV file but stop before any format or sample data, so a check of the
    // opening letters alone would not be enough.
    std::vector<uint8_t> junk = {'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'A', 'V', 'E'};
    EXPECT_EQ(AudioClip::Decode("junk", junk, error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(AudioClip::Decode("empty", std::vector<uint8_t>{}, error), nullptr);
    // Decoding reports bad data through null and an error text, but creating a clip with no frames
    // is a caller's mistake and throws.
    EXPECT_THROW(AudioClip::Create("bad", 0, 1, 1000), ArgumentException);
}

TEST_F(AudioTest, BundlesCarryClipsAndMixerGroups) {
    fs::path src = dir / "src";
    fs::create_directories(src / "Assets/Audio");
    WriteTone(src / "Assets/Audio/Hit.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1000, 1, 1000);
    WriteTone(src / "Assets/Audio/Theme.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 4410, 1, 44100);
    std::ofstream(src / "Assets/Audio/Sfx.mixergroup") << R"({"name": "SFX"})";
    std::ofstream(src / "bundles.json")
        << R"({"bundles": {"audio/main": ["Assets/Audio/Hit.wav", "Assets/Audio/Theme.ogg", "Assets/Audio/Sfx.mixergroup"]}})";
    auto result = Packer::BundlePacker().Pack(src.string(), (dir / "out").string());
    ASSERT_TRUE(result.ok) << result.error;

    AssetBundle* bundle = nullptr;
    // The packed file's name is not assumed. The search takes the folder whose name starts with
    // "audio" and loads what it finds inside.
    for (const auto& entry : fs::directory_iterator(dir / "out/AssetBundle"))
        if (entry.path().filename().string().rfind("audio", 0) == 0) {
            for (const auto& f : fs::directory_iterator(entry.path())) bundle = AssetBundle::LoadFromFile(f.path().string());
        }
    ASSERT_NE(bundle, nullptr);
    // Assets are found by file name in lower case, with or without the extension, while the loaded
    // clip keeps the case of its file, "Hit".
    auto* hit = bundle->LoadAsset<AudioClip>("hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "Hit");
    EXPECT_FLOAT_EQ(hit->length(), 1.0f);
    auto* theme = bundle->LoadAsset<AudioClip>("theme.ogg");
    ASSERT_NE(theme, nullptr);
    EXPECT_NEAR(theme->length(), 0.1f, 1e-4f);
    auto* group = bundle->LoadAsset<AudioMixerGroup>("sfx");
    ASSERT_NE(group, nullptr);
    // The group's name comes from the JSON, "SFX", and not from the file, which is called Sfx.
    EXPECT_EQ(group->name(), "SFX");
}

TEST_F(AudioTest, PackerRefusesASoundItCannotDecode) {
    fs::path src = dir / "src";
    fs::create_directories(src / "Assets");
    std::ofstream(src / "Assets/broken.wav") << "not a sound";
    std::ofstream(src / "bundles.json") << R"({"bundles": {"audio": ["Assets/broken.wav"]}})";
    auto result = Packer::BundlePacker().Pack(src.string(), (dir / "out").string());
    EXPECT_FALSE(result.ok);
    // The error must name the source file, so that the broken asset can be found among many.
    EXPECT_NE(result.error.find("Assets/broken.wav"), std::string::npos) << result.error;
}

TEST_F(AudioTest, DelayedPlayCountsAsPlayingAndEndsAtTheClipEnd) {
    AudioSource* source = MakeSource(1.0f);
    // The position set before playing is where playback starts once the delay is over.
    source->SetTime(0.25f);
    source->PlayDelayed(2.0f);
    EXPECT_TRUE(source->isPlaying());
    // Only 1.5 of the 2 seconds of delay have passed, so the source counts as playing but its
    // position has not moved.
    frames.AdvanceClock(1.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    frames.AdvanceClock(1.0);  // 0.5 s after the start
    EXPECT_NEAR(source->time(), 0.75f, 1e-4f);
    EXPECT_EQ(source->timeSamples(), 750);
    // 0.75 + 0.3 passes the end of the one-second clip. The source stops by itself and its
    // position returns to 0.
    frames.AdvanceClock(0.3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioTest, LoopPitchPauseAndStop) {
    AudioSource* source = MakeSource(1.0f);
    source->SetLoop(true);
    source->SetPitch(2.0f);
    source->Play();
    // At double pitch this is one and a half passes through the clip, so looping leaves the
    // position at 0.5.
    frames.AdvanceClock(0.75);  // 1.5 s of clip
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    // A pitch change must keep the position reached so far. From 0.5, a quarter second at normal
    // pitch gives 0.75; applying the new pitch to all the time since Play would give another
    // result.
    source->SetPitch(1.0f);
    frames.AdvanceClock(0.25);
    EXPECT_NEAR(source->time(), 0.75f, 1e-4f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Time that passes while paused does not count, so playback resumes at 0.75.
    frames.AdvanceClock(5.0);
    source->UnPause();
    EXPECT_NEAR(source->time(), 0.75f, 1e-4f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioTest, OnlyLiveSourcesWithAClipPlay) {
    // The capture has to exist before Play, which logs the warning checked below.
    EngineTests::LogCapture log;
    AudioSource* source = MakeSource(1.0f);
    source->gameObject()->SetActive(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains(LogType::Warning, "disabled audio source"));

    source->gameObject()->SetActive(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->SetEnabled(false);  // disabling stops
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);   // playOnAwake plays again
    EXPECT_TRUE(source->isPlaying());
    source->SetClip(nullptr);   // a new clip stops
    EXPECT_FALSE(source->isPlaying());
    // Without a clip, Play has nothing to start and the source stays stopped.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ConfigurationResetAndChangeNotification) {
    std::vector<bool> seen;
    // The handler refers to a local vector, so it must not be called after this test ends. The
    // engine reset further down removes it.
    auto handler = AudioSettings::AudioConfigurationChangeHandler([&seen](bool deviceChanged) { seen.push_back(deviceChanged); });
    AudioSettings::OnAudioConfigurationChanged().Add(handler);

    AudioConfiguration config = AudioSettings::GetConfiguration();
    AudioConfiguration wanted = config;
    wanted.dspBufferSize = 64;
    EXPECT_TRUE(AudioSettings::Reset(wanted));
    EXPECT_EQ(AudioSettings::GetConfiguration(), wanted);
    AudioSettings::NotifyDeviceChanged();
    // A reset by the program reports false and a change of device reports true, in the order they
    // happened.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    AudioConfiguration bad = wanted;
    // A sample rate of 0 is refused as a whole: the settings stay as they were and no handler is
    // called.
    bad.sampleRate = 0;
    EXPECT_FALSE(AudioSettings::Reset(bad));
    EXPECT_EQ(AudioSettings::GetConfiguration(), wanted);
    EXPECT_EQ(seen.size(), 2u);

    Engine::Reset();  // a fresh engine: default configuration, no handlers
    EXPECT_EQ(AudioSettings::GetConfiguration(), AudioConfiguration());
    // The count stays at 2, which shows that the handler did not survive the engine reset.
    AudioSettings::NotifyDeviceChanged();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(AudioTest, ListenerVolumeIsClamped) {
    GameObject::Create("Ears")->AddComponent<AudioListener>();
    // Volume is shared by the whole process and set without naming a listener. Values above 1 are
    // cut to 1, while 0.25 is kept as it is.
    AudioListener::SetVolume(2.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
}

} // namespace
