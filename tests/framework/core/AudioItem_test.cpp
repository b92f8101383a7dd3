/*
 * Plays audio items through the fixture's pool and checks which clip is picked, when a play is
 * refused and how plays are counted. Play() on an item returns a controller, or the shared dummy
 * controller when nothing will sound. An accepted play counts against its item, and against its
 * group if it has one, until FinshAudio() is called on the controller. Tests that need time or
 * chance move the clock by hand and seed the random generator, so their results repeat.
 */
#include "framework/core/AudioItem.h"

#include <algorithm>
#include <set>

#include "AudioTestFixture.h"
#include "framework/core/AudioDummyController.h"
#include "framework/core/AudioSequenceController.h"
#include "framework/core/AudioSingleController.h"
#include "platform/engine/assets/ScriptableObject.h"

using namespace Takrel;
using AudioTests::AudioFixture;

namespace {

class AudioItemTest : public AudioFixture {
protected:
    // The clip name each of `plays` plays picks; each play is finished at once.
    std::vector<std::string> Picks(AudioItem* item, int plays) {
        // A play without a single-clip controller or without a clip is recorded as "-", so the
        // list has one entry per play and positions stay meaningful.
        std::vector<std::string> out;
        for (int i = 0; i < plays; ++i) {
            auto controller = item->Play(Pool());
            auto* single = dynamic_cast<AudioSingleController*>(controller.get());
            out.push_back(single && single->Source()->clip() ? single->Source()->clip()->name() : "-");
            // Gives the count back before the next play, so a long run of picks does not pile up
            // playing sounds.
            controller->FinshAudio();
        }
        return out;
    }
};

using Picked = std::vector<std::string>;

TEST_F(AudioItemTest, SequencePickGoesRoundInOrder) {
    EXPECT_EQ(Picks(Item("seq", 3), 5), (Picked{"c0", "c1", "c2", "c0", "c1"}));
}

TEST_F(AudioItemTest, ShufflePickPlaysEachOncePerPassInASeededOrder) {
    // Seeds the generator and builds a new item each time, so the second run starts without a
    // half-finished pass.
    auto run = [this] {
        Zemble::Random::InitState(99);
        return Picks(Item("shuffle", 3, 1.0f, AudioPlayMode::ShufflePick), 9);
    };
    Picked first = run();
    for (int pass = 0; pass < 3; ++pass) {
        // Cuts the nine picks into three passes of three. The order inside a pass does not matter,
        // but a clip picked twice would leave only two names in the set and fail.
        std::set<std::string> seen(first.begin() + pass * 3, first.begin() + pass * 3 + 3);
        EXPECT_EQ(seen, (std::set<std::string>{"c0", "c1", "c2"})) << "pass " << pass;
    }
    EXPECT_EQ(run(), first);  // the same seed gives the same order
}

TEST_F(AudioItemTest, RandomPickFollowsTheWeights) {
    AudioItem* weighted = Item("weighted", 3, 1.0f, AudioPlayMode::RandomPick);
    // Only c1 is given a weight. The other two keep their default, and all six picks fall on c1.
    weighted->subItems[1].weight = 1.0f;
    EXPECT_EQ(Picks(weighted, 6), Picked(6, "c1"));

    AudioItem* uniform = Item("uniform", 3, 1.0f, AudioPlayMode::RandomPick);
    // An even spread gives each clip about 10 of 30 picks. The check asks only for more than 3,
    // and with a fixed seed the outcome cannot vary between runs.
    Zemble::Random::InitState(7);
    Picked picks = Picks(uniform, 30);
    Zemble::Random::InitState(7);
    EXPECT_EQ(Picks(uniform, 30), picks);
    for (const char* name : {"c0", "c1", "c2"}) EXPECT_GT(std::count(picks.begin(), picks.end(), name), 3) << name;
}

TEST_F(AudioItemTest, LoopModes) {
    auto single = Item("one", 1, 1.0f, AudioPlayMode::SequenceLoop)->Play(Pool());
    auto* loop = dynamic_cast<AudioSingleController*>(single.get());
    ASSERT_NE(loop, nullptr);
    // A loop over one clip is left to the audio source itself.
    EXPECT_TRUE(loop->Source()->loop());

    AudioItem* many = Item("many", 2, 1.0f, AudioPlayMode::SequenceLoop);
    auto sequence = many->Play(Pool());
    auto* seq = dynamic_cast<AudioSequenceController*>(sequence.get());
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->Source()->gameObject()->name(), "many");
    // With two clips the source must not loop, or it would stay on the first one; moving on is the
    // sequence controller's job.
    EXPECT_FALSE(seq->Source()->loop());

    // A shuffled loop plays nothing, and its play is not left counting against the item.
    AudioItem* shuffled = Item("shuffled", 2, 1.0f, AudioPlayMode::ShuffleLoop);
    shuffled->maxCount = 1;
    EXPECT_EQ(shuffled->Play(Pool()), AudioDummyController::Default());
    EXPECT_EQ(shuffled->PlayingCount(), 0);
}

TEST_F(AudioItemTest, IntervalRefusesEarlyPlaysWithoutTouchingTheCounters) {
    AudioItem* item = Item("tick", 1);
    item->interval = 0.5f;
    auto first = item->Play(Pool());
    EXPECT_NE(first, AudioDummyController::Default());
    // Kept to show that a refused play does not move the time the interval is measured from.
    float lastTime = item->LastTime();
    frames.AdvanceClock(0.3);
    EXPECT_EQ(item->Play(Pool()), AudioDummyController::Default());
    EXPECT_EQ(item->PlayingCount(), 1);
    EXPECT_EQ(item->LastTime(), lastTime);
    // Now 0.55 s after the first play, past the interval of 0.5 s. Had the refused play reset the
    // time, only 0.25 s would have gone by and this play would be refused too.
    frames.AdvanceClock(0.25);
    EXPECT_NE(item->Play(Pool()), AudioDummyController::Default());
    EXPECT_EQ(item->PlayingCount(), 2);
}

TEST_F(AudioItemTest, MaxCountHoldsUntilAPlayFinishesAndGivesItsCountBackOnce) {
    AudioItem* item = Item("limited", 1);
    item->maxCount = 2;
    auto a = item->Play(Pool());
    auto b = item->Play(Pool());
    EXPECT_EQ(item->Play(Pool()), AudioDummyController::Default());
    a->FinshAudio();
    a->FinshAudio();  // a second finish gives nothing back
    // Two plays less one finish. If the second finish counted as well, this would read 0.
    EXPECT_EQ(item->PlayingCount(), 1);
    auto c = item->Play(Pool());
    EXPECT_NE(c, AudioDummyController::Default());
    // b and c fill the limit of 2 again. A count given back twice would let this play through.
    EXPECT_EQ(item->Play(Pool()), AudioDummyController::Default());
    // A random pick whose walk finds nothing counts nothing either.
    AudioItem* none = Item("none", 1, 1.0f, AudioPlayMode::RandomPick);
    none->subItems[0].weight = -1.0f;
    none->maxCount = 1;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(none->Play(Pool()), AudioDummyController::Default());
    // The dummy controller is also what a full item returns, so the plays above prove little
    // alone; the count of 0 shows that none was left behind.
    EXPECT_EQ(none->PlayingCount(), 0);
}

TEST_F(AudioItemTest, GroupSkipCurrentRefusesAndStopByLeftTimeStopsTheShortest) {
    auto* skip = AudioGroup::New("skip");
    skip->maxCount = 1;
    AudioItem* a = Item("a", 1);
    AudioItem* b = Item("b", 1);
    a->audioGroup = skip;
    b->audioGroup = skip;
    auto first = a->Play(Pool());
    first->Play();
    // b has no play of its own; it is refused because a fills the limit of the group they share.
    EXPECT_EQ(b->Play(Pool()), AudioDummyController::Default());
    EXPECT_EQ(skip->PlayingCount(), 1);

    auto* stop = AudioGroup::New("stop");
    stop->maxCount = 1;
    stop->eliminationMode = EliminationMode::StopByLeftTime;
    AudioItem* longer = Item("long", 1, 3.0f);
    AudioItem* fading = Item("fading", 1, 2.0f);
    // The fade-out time makes a stop gradual, so the old sound can be seen still playing after the
    // new one was let in.
    fading->subItems[0].fadeOutTime = 0.5f;
    longer->audioGroup = stop;
    fading->audioGroup = stop;
    auto older = fading->Play(Pool());
    older->Play();
    frames.AdvanceClock(0.5);
    // The group is full with one play, which is therefore the one stopped to make room.
    auto newer = longer->Play(Pool());
    ASSERT_NE(newer, AudioDummyController::Default());
    newer->Play();
    // The old sound fades out and still counts: for a moment the group counts two plays.
    auto* oldSingle = dynamic_cast<AudioSingleController*>(older.get());
    EXPECT_TRUE(oldSingle->Player().IsFadeout());
    EXPECT_TRUE(older->IsPlaying());
    EXPECT_EQ(stop->PlayingCount(), 2);
    older->FinshAudio();
    EXPECT_EQ(stop->PlayingCount(), 1);
    // The group keeps both a count and a list of plays, and the two have to agree after a finish.
    EXPECT_EQ(stop->Playing().size(), 1u);
    // An item unloaded while its sound plays still gives the play back to its group.
    Zemble::Object::DestroyImmediate(longer);
    newer->FinshAudio();
    EXPECT_EQ(stop->PlayingCount(), 0);
    EXPECT_TRUE(stop->Playing().empty());
}

TEST_F(AudioItemTest, StopByLeftTimeTakesTheLeastTimeLeftAndTheFirstOfEqualOnes) {
    // first and second are clip lengths in seconds; stopped is an index into playing, in the order
    // the sounds were started.
    struct Case {
        float first, second;
        int stopped;  // which of the two playing sounds the third play stops
    } cases[] = {{3.0f, 2.0f, 1}, {2.0f, 3.0f, 0}, {2.0f, 2.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " / " + std::to_string(c.second));
        // A new group for each case, since the plays of the previous case are not finished and
        // would still count in the old one.
        auto* group = AudioGroup::New("group");
        group->maxCount = 2;
        group->eliminationMode = EliminationMode::StopByLeftTime;
        std::vector<AudioControllerPtr> playing;
        for (float length : {c.first, c.second}) {
            AudioItem* item = Item("i", 1, length);
            item->audioGroup = group;
            playing.push_back(item->Play(Pool()));
            playing.back()->Play();
        }
        // Both sounds lose the same half second. In the first case 2.5 s and 1.5 s are left, so
        // the second one, index 1, is stopped. With equal lengths both have 1.5 s left and index 0
        // goes.
        frames.AdvanceClock(0.5);
        AudioItem* third = Item("third", 1);
        third->audioGroup = group;
        EXPECT_NE(third->Play(Pool()), AudioDummyController::Default());
        EXPECT_FALSE(playing[c.stopped]->IsPlaying());
        EXPECT_TRUE(playing[1 - c.stopped]->IsPlaying());
        // The stopped sound is silent but not yet finished, so it still counts beside the two that
        // play: 3 in a group limited to 2.
        EXPECT_EQ(group->PlayingCount(), 3);
    }
}

TEST_F(AudioItemTest, SetupDrawsVolumeWithinTheSpreadAndValidityNeedsClips) {
    AudioItem* item = Item("spread", 1);
    item->volume = 0.5f;
    item->subItems[0].randomVolume = 0.2f;
    item->outputAudioMixerGroup = Zemble::AudioMixerGroup::Create("Items");
    // The volume is drawn anew for each play, so one play would prove little. The bounds lie 0.1
    // either side of 0.5, with a small margin for float rounding.
    for (int i = 0; i < 20; ++i) {
        auto controller = item->Play(Pool());
        auto* source = dynamic_cast<AudioSingleController*>(controller.get())->Source();
        EXPECT_GE(source->volume(), 0.4f - 1e-5f);
        EXPECT_LE(source->volume(), 0.6f + 1e-5f);
        EXPECT_EQ(source->outputAudioMixerGroup()->name(), "Items");
        controller->FinshAudio();
    }
    EXPECT_TRUE(item->IsValid());
    EXPECT_TRUE(AudioItem::New()->IsValid());
    // An item without any sub items passes as valid, but a single sub item that has no clip makes
    // the whole item invalid.
    item->subItems.push_back(AudioSubItem());
    EXPECT_FALSE(item->IsValid());
}

TEST_F(AudioItemTest, ItemsLoadFromDataDocuments) {
    Zemble::AudioClip* clip = Clip("boom", 1.0f);
    Zemble::SerializeContext context;
    // Resolves asset references inside the document. The is_object() test must come first, because
    // value() throws on JSON that is not an object. Anything but "boom" resolves to null.
    context.readObject = [clip](const nlohmann::json& value) -> Zemble::Object* {
        return value.is_object() && value.value("asset", "") == "boom" ? clip : nullptr;
    };
    // The second sub item is empty on purpose, to show what fields hold when the document leaves
    // them out.
    auto doc = nlohmann::json::parse(R"({"type": "AudioItem", "fields": {
        "playMode": 2, "volume": 0.8, "maxCount": 3,
        "subItems": [{"audioClip": {"asset": "boom"}, "weight": 2, "fadeOutTime": 0.25}, {}]}})");
    std::string error;
    auto* item = dynamic_cast<AudioItem*>(Zemble::ScriptableObject::CreateFromJson(doc, context, error));
    // Has to be an ASSERT, since every line below dereferences item; on failure it prints the
    // loader's error text.
    ASSERT_NE(item, nullptr) << error;
    EXPECT_EQ(item->playMode, AudioPlayMode::RandomPick);
    EXPECT_FLOAT_EQ(item->volume, 0.8f);
    EXPECT_EQ(item->maxCount, 3);
    ASSERT_EQ(item->subItems.size(), 2u);
    EXPECT_EQ(item->subItems[0].Clip(), clip);
    EXPECT_FLOAT_EQ(item->subItems[0].weight, 2.0f);
    EXPECT_FLOAT_EQ(item->subItems[0].fadeOutTime, 0.25f);
    EXPECT_FLOAT_EQ(item->subItems[1].volume, 1.0f);  // fresh values where nothing is authored
    EXPECT_FLOAT_EQ(item->subItems[1].pitch, 1.0f);
}

} // namespace
