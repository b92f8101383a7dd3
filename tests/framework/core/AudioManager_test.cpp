#include "framework/core/AudioManager.h"

#include <map>

#include "AudioTestFixture.h"
#include "framework/core/AudioDummyController.h"
#include "framework/core/AudioSequenceController.h"
#include "framework/core/AudioSingleController.h"
#include "platform/engine/core/ScriptBehaviour.h"

using namespace Takrel;
using AudioTests::AudioFixture;

namespace {

// A loader over a fixed table: each load ends after `frames` checks, with the asset or an error.
class TableLoader : public AudioItemLoader {
public:
    struct TableLoad : AudioItemLoad {
        int waits = 2;
        std::string error;
        Zemble::Object* asset = nullptr;
        bool keepWaiting() override { return waits-- > 0; }
        std::string Error() const override { return error; }
        Zemble::Object* GetObject() const override { return asset; }
    };
    std::shared_ptr<AudioItemLoad> Load(const std::string& bundle, const std::string& asset) override {
        auto load = std::make_shared<TableLoad>();
        auto it = assets.find(bundle + "/" + asset);
        if (it == assets.end()) load->error = "Can not find asset " + asset + " in " + bundle;
        else load->asset = it->second;
        return load;
    }
    void Free(Zemble::Object* asset) override { freed.push_back(asset); }
    std::map<std::string, Zemble::Object*> assets;
    std::vector<Zemble::Object*> freed;
};

class AudioWaiter : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(AudioWaiter, Zemble::ScriptBehaviour)
};

class AudioManagerTest : public AudioFixture {
protected:
    void TearDown() override {
        if (AudioManager::InstanceExisted()) Zemble::Object::DestroyImmediate(AudioManager::Instance()->gameObject());
        AudioFixture::TearDown();
    }
    static AudioManager& Manager() { return *AudioManager::Instance(); }
    static Zemble::AudioSource* SourceOf(const std::shared_ptr<IAudioPlayer>& player) {
        if (auto* s = dynamic_cast<AudioSingleController*>(player.get())) return s->Source();
        if (auto* s = dynamic_cast<AudioSequenceController*>(player.get())) return s->Source();
        return nullptr;
    }
};

TEST_F(AudioManagerTest, PlaysAtTheOriginOrFollowsATransformFromTheNextStep) {
    auto* item = Item("steps", 1, 1.0f);
    auto player = AudioManager::Play(item);
    Zemble::AudioSource* source = SourceOf(player);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(source->transform()->position(), Zemble::Vector3::zero);
    EXPECT_EQ(source->transform()->parent(), Manager().transform());
    EXPECT_EQ(Manager().transform()->Find("Audio Source Pool") != nullptr, true);

    auto* actor = Zemble::GameObject::Create("Actor");
    actor->transform()->SetPosition(Zemble::Vector3(1, 2, 3));
    auto follower = AudioManager::Play(Item("voice", 1, 1.0f), actor->transform());
    EXPECT_EQ(SourceOf(follower)->transform()->position(), Zemble::Vector3::zero);
    frames.Step();
    EXPECT_EQ(SourceOf(follower)->transform()->position(), Zemble::Vector3(1, 2, 3));
    actor->transform()->SetPosition(Zemble::Vector3(4, 5, 6));
    frames.Step();
    EXPECT_EQ(SourceOf(follower)->transform()->position(), Zemble::Vector3(4, 5, 6));
    Zemble::Object::DestroyImmediate(actor);  // a destroyed transform is ignored
    frames.Step();
    EXPECT_EQ(SourceOf(follower)->transform()->position(), Zemble::Vector3(4, 5, 6));

    auto placed = AudioManager::Play(Item("placed", 1), Zemble::Vector3(7, 0, 0));
    EXPECT_EQ(SourceOf(placed)->transform()->position(), Zemble::Vector3(7, 0, 0));
}

TEST_F(AudioManagerTest, EndedSoundsGoBackToThePoolAndAreReused) {
    auto a = AudioManager::Play(Item("a", 1, 0.5f));
    auto b = AudioManager::Play(Item("b", 1, 0.5f));
    EXPECT_NE(SourceOf(a), SourceOf(b));
    EXPECT_EQ(Manager().Controllers().size(), 2u);
    frames.Step(1, 0.6);
    EXPECT_TRUE(Manager().Controllers().empty());
    EXPECT_EQ(Manager().SourcePool()->FreeCount(), 2u);
    Zemble::AudioSource* freed = SourceOf(b);
    EXPECT_EQ(freed->gameObject()->name(), "Free Audio Source");
    EXPECT_FALSE(freed->gameObject()->activeSelf());
    EXPECT_EQ(freed->clip(), nullptr);

    auto c = AudioManager::Play(Item("c", 1));
    EXPECT_EQ(SourceOf(c), freed);
    EXPECT_EQ(freed->gameObject()->name(), "c");
    EXPECT_TRUE(freed->gameObject()->activeSelf());
}

TEST_F(AudioManagerTest, MissingOrRefusingItemsGiveTheDummyWhichLeavesNextStep) {
    auto none = AudioManager::Play(nullptr);
    EXPECT_EQ(none, AudioDummyController::Default());
    EXPECT_EQ(assertions.size(), 1u);
    EXPECT_EQ(AudioDummyController::Default()->WaitFinish(), nullptr);
    auto empty = AudioManager::Play(AudioItem::New("empty"));
    EXPECT_EQ(empty, AudioDummyController::Default());
    EXPECT_EQ(Manager().Controllers().size(), 1u);
    frames.Step();
    EXPECT_TRUE(Manager().Controllers().empty());
}

TEST_F(AudioManagerTest, FadeOutAfterStopThenTheSourceGoesBack) {
    auto* item = Item("fade", 1, 10.0f);
    item->subItems[0].fadeOutTime = 1.0f;
    item->subItems[0].volume = 0.8f;
    auto player = AudioManager::Play(item);
    Zemble::AudioSource* source = SourceOf(player);
    frames.Step(1, 0.1);
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    player->Stop();
    frames.Step(1, 0.25);
    player->Stop();  // stopping again does not start the fade over
    EXPECT_NEAR(source->volume(), 0.6f, 1e-4f);
    for (int i = 2; i <= 4; ++i) {
        frames.Step(1, 0.25);
        if (i < 4) {
            EXPECT_NEAR(source->volume(), 0.8f * (1.0f - 0.25f * i), 1e-4f) << i;
        }
    }
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(Manager().Controllers().size(), 1u);  // finished at the next step
    frames.Step();
    EXPECT_TRUE(Manager().Controllers().empty());
    EXPECT_EQ(item->PlayingCount(), 0);

    auto sudden = AudioManager::Play(Item("sudden", 1, 10.0f));
    sudden->Stop();
    EXPECT_FALSE(sudden->IsPlaying());
}

TEST_F(AudioManagerTest, DelayedStartIsAudibleAtFullLevelAndFadeInRunsFromPlay) {
    auto* delayed = Item("delayed", 1, 1.0f);
    delayed->subItems[0].delay = 2.0f;
    delayed->subItems[0].fadeInTime = 1.0f;
    auto late = AudioManager::Play(delayed);
    Zemble::AudioSource* lateSource = SourceOf(late);

    auto* fading = Item("fadein", 1, 5.0f);
    fading->subItems[0].fadeInTime = 1.0f;
    auto early = AudioManager::Play(fading);
    Zemble::AudioSource* earlySource = SourceOf(early);

    frames.Step(1, 0.5);
    EXPECT_TRUE(late->IsPlaying());  // scheduled counts as playing
    EXPECT_FLOAT_EQ(lateSource->time(), 0.0f);
    EXPECT_NEAR(earlySource->volume(), 0.5f, 1e-4f);
    frames.Step(3, 0.5);  // 2 s: the delayed sound starts
    EXPECT_FLOAT_EQ(lateSource->volume(), 1.0f);
    EXPECT_FLOAT_EQ(earlySource->volume(), 1.0f);
    frames.Step(1, 0.25);
    EXPECT_NEAR(lateSource->time(), 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(lateSource->volume(), 1.0f);
}

TEST_F(AudioManagerTest, SequenceFadesEachSubItemToItsClipEndAndGoesRound) {
    auto* item = AudioItem::New("seq");
    item->playMode = AudioPlayMode::SequenceLoop;
    item->subItems.push_back(Sub(Clip("A", 1.0f)));
    item->subItems.push_back(Sub(Clip("B", 1.0f)));
    item->subItems[0].fadeOutTime = 0.5f;
    auto player = AudioManager::Play(item);
    auto* seq = dynamic_cast<AudioSequenceController*>(player.get());
    ASSERT_NE(seq, nullptr);
    Zemble::AudioSource* source = seq->Source();
    EXPECT_EQ(source->clip()->name(), "A");
    frames.Step(2, 0.25);  // 0.5 s left: the fade begins
    EXPECT_TRUE(seq->Player().IsFadeout());
    frames.Step(1, 0.25);
    EXPECT_NEAR(source->volume(), 0.5f, 1e-4f);
    frames.Step(1, 0.25);  // the fade ends with A's clip: B on the same source
    EXPECT_EQ(source->clip()->name(), "B");
    EXPECT_EQ(seq->Source(), source);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    frames.Step(4, 0.25);
    EXPECT_EQ(source->clip()->name(), "A");
    EXPECT_EQ(seq->PlayIndex(), 0);

    frames.Step(1, 0.1);
    player->Stop();
    EXPECT_TRUE(player->IsPlaying());  // still fading out
    EXPECT_FLOAT_EQ(seq->LeftTime(), 0.0f);
    frames.Step(2, 0.3);
    EXPECT_FALSE(player->IsPlaying());
    frames.Step();
    EXPECT_TRUE(Manager().Controllers().empty());
    EXPECT_EQ(item->PlayingCount(), 0);
}

TEST_F(AudioManagerTest, LoopReportsTheTimeToTheEndOfTheCurrentLoop) {
    auto player = std::dynamic_pointer_cast<IAudioController>(
        AudioManager::Play(Item("loop", 1, 1.0f, AudioPlayMode::SequenceLoop)));
    frames.Step(5, 0.25);  // 1.25 s
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(player->LeftTime(), 0.75f, 1e-4f);
}

TEST_F(AudioManagerTest, StopAllLetsFadesRunBeforeTheControllersLeave) {
    auto* fading = Item("fading", 1, 10.0f);
    fading->subItems[0].fadeOutTime = 1.0f;
    auto a = AudioManager::Play(fading);
    auto b = AudioManager::Play(Item("plain", 1, 10.0f));
    AudioManager::StopAll();
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
    frames.Step(1, 0.5);  // the plain sound has left; the fading one is half-way
    EXPECT_EQ(Manager().Controllers().size(), 1u);
    frames.Step(1, 0.5);  // its fade ends in this step
    EXPECT_EQ(Manager().Controllers().size(), 1u);
    frames.Step();
    EXPECT_TRUE(Manager().Controllers().empty());
}

TEST_F(AudioManagerTest, WaitFinishEndsARoutineWhenTheSoundEnds) {
    auto player = AudioManager::Play(Item("wait", 1, 0.5f));
    bool done = false;
    auto* host = Zemble::GameObject::Create("Host")->AddComponent<AudioWaiter>();
    host->StartCoroutine([](std::shared_ptr<IAudioPlayer> p, bool* flag) -> Zemble::Coroutine {
        co_yield p->WaitFinish();
        *flag = true;
    }(player, &done));
    frames.Step(1, 0.3);
    EXPECT_FALSE(done);
    frames.Step(1, 0.3);
    EXPECT_TRUE(done);
}

TEST_F(AudioManagerTest, PlayAndForgetLoadsPlaysAndHandsTheItemBack) {
    auto loader = std::make_shared<TableLoader>();
    auto* item = Item("click", 1, 1.0f);
    auto* other = Zemble::AudioClip::Create("not an item", 10, 1, 1000);
    loader->assets["audio/ui/click"] = item;
    loader->assets["audio/ui/other"] = other;
    AudioManager::SetItemLoader(loader);

    auto* target = Zemble::GameObject::Create("Target");
    target->transform()->SetPosition(Zemble::Vector3(0, 1, 0));
    AudioManager::PlayAndForget("audio/ui", "click", target->transform());
    EXPECT_TRUE(Manager().Controllers().empty());
    frames.Step(3);
    ASSERT_EQ(Manager().Controllers().size(), 1u);
    EXPECT_EQ(loader->freed, std::vector<Zemble::Object*>{item});
    frames.Step();
    EXPECT_EQ(SourceOf(Manager().Controllers()[0])->transform()->position(), Zemble::Vector3(0, 1, 0));

    AudioManager::PlayAndForget("audio/ui", "missing");
    AudioManager::PlayAndForget("audio/ui", "other", Zemble::Vector3(1, 1, 1));
    frames.Step(3);
    EXPECT_EQ(log->lines, std::vector<std::string>{"AudioManager|PlayAndForget audio/ui: missing failed: Can not find asset missing in audio/ui"});
    EXPECT_EQ(assertions.size(), 1u);  // the asset of another type plays as a missing item
    EXPECT_EQ(loader->freed.back(), other);

    AudioManager::SetItemLoader(nullptr);
    log->lines.clear();
    AudioManager::PlayAndForget("audio/ui", "click");
    EXPECT_EQ(log->lines, std::vector<std::string>{"AudioManager|PlayAndForget audio/ui: click failed: no audio item loader is installed"});
}

TEST_F(AudioManagerTest, ADestroyedManagerFinishesItsSoundsAndANewOneStartsEmpty) {
    auto* limited = Item("limited", 1, 10.0f);
    limited->maxCount = 1;
    auto* fading = Item("fading", 1, 10.0f);
    fading->subItems[0].fadeOutTime = 1.0f;
    AudioManager::Play(limited);
    AudioManager::Play(fading);
    auto oldPool = Manager().SourcePool();
    EXPECT_EQ(limited->PlayingCount(), 1);
    Zemble::Object::DestroyImmediate(Manager().gameObject());
    EXPECT_FALSE(AudioManager::InstanceExisted());
    // The plays were given back: the limited item plays again.
    EXPECT_EQ(limited->PlayingCount(), 0);
    EXPECT_EQ(fading->PlayingCount(), 0);
    auto again = AudioManager::Play(limited);
    EXPECT_NE(again, AudioDummyController::Default());
    EXPECT_NE(Manager().SourcePool(), oldPool);
    EXPECT_EQ(Manager().SourcePool()->FreeCount(), 0u);
}

} // namespace

ZEMBLE_REGISTER_COMPONENT(AudioWaiter)
