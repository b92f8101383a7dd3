// The cut-scene controller and its custom clips on timelines read from documents, played by
// real directors on the stepped clock.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "boot/events/EventDispatcher.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/skeleton/BoneAnimator.h"
#include "scene/CGController.h"
#include "scene/CGMapDiffuseFade.h"
#include "scene/CGNext.h"
#include "scene/CGSoundController.h"
#include "scene/FlyCgAsset.h"
#include "scene/FlyCgBhv.h"
#include "scene/MarkerRecieverRewind.h"
#include "support/LogCapture.h"

using namespace Zemble;
using Takrel::CGController;
using Takrel::FlyCgAsset;
using testsupport::LogCapture;

namespace {

// The clip types are registered before reading, so that the reader can build custom assets such as
// FlyCgAsset from their type names. A failed read is reported with the reader's message but does
// not end the test; the returned Ref is then null.
Ref<TimelineAsset> ReadTimeline(const std::string& text) {
    CGController::RegisterClipTypes();
    std::string error;
    TimelineAsset* t = TimelineAsset::Read(text, "cut", error);
    EXPECT_TRUE(t) << error;
    return Ref<TimelineAsset>(t);
}

// A cut-scene root with its director one level below, as authored.
struct CutScene {
    Ref<GameObject> root;
    Ref<PlayableDirector> director;
    Ref<CGController> controller;
    Ref<TimelineAsset> timeline;

    // The controller is not handed the director: it has to reach the one on the child object by
    // itself. Tests that drive the director directly pass false, and controller then stays null.
    explicit CutScene(const std::string& document, bool withController = true) {
        timeline = ReadTimeline(document);
        root = GameObject::Create("CG");
        GameObject* seq = GameObject::Create("Sequence");
        seq->transform()->SetParent(root->transform(), false);
        director = seq->AddComponent<PlayableDirector>();
        director->SetPlayableAsset(timeline.get());
        if (withController) controller = root->AddComponent<CGController>();
    }
    TrackAsset* Track(const std::string& name) const { return timeline->FindTrack(name); }
    // Gives null when the clip's asset is of another type; the index must be within the track's
    // clips.
    FlyCgAsset* Fly(const std::string& track, int index = 0) const {
        return dynamic_cast<FlyCgAsset*>(Track(track)->clips()[static_cast<size_t>(index)]->asset());
    }
};

// Tests rely on details of this document. Before and After have three clips each, so a stretched
// middle clip has neighbours on both sides. Walk has an authored y curve with the value 7 while
// Land has none, and Extra occurs at two depths. The last clips end at 3 s, which sets how many
// frames a full play needs.
const char* kMoveScene = R"({"tracks":[
    {"type":"AnimationTrack","name":"Before","clips":[{"start":0,"duration":1},{"start":1,"duration":1},{"start":2,"duration":1}]},
    {"type":"FlyCgTrack","name":"Fly","clips":[{"displayName":"Fly","start":0,"duration":1,
        "asset":{"type":"FlyCgAsset","fields":{"go":"Flyer","totalTime":2}}}]},
    {"type":"AnimationTrack","name":"After","clips":[{"start":0,"duration":1},{"start":1,"duration":1},{"start":2,"duration":1}]},
    {"type":"GroupTrack","name":"Group","children":[{"type":"GroupTrack","name":"Inner","children":[
        {"type":"AnimationTrack","name":"Extra"}]}, {"type":"AnimationTrack","name":"Extra"}]},
    {"type":"AnimationTrack","name":"Role","clips":[
        {"displayName":"Walk","start":0,"duration":1,"curves":[{"path":"","property":"localPosition.y","keys":[[0,7]]}]},
        {"displayName":"Land","start":1,"duration":1}]}],
    "outputs":[{"streamName":"Before","track":"Before"},{"streamName":"Fly","track":"Fly"},
               {"streamName":"After","track":"After"},{"streamName":"Group","track":"Group"},
               {"streamName":"Role","track":"Role"},{"streamName":"Nothing"}]})";

class CGControllerTest : public ::testing::Test {
protected:
    FrameStepper frames;
};

} // namespace

TEST_F(CGControllerTest, AnUnknownStreamGivesFalseWithTheAnimatorAddedAndTheActorNotListed) {
    CutScene cut(kMoveScene);
    Ref<GameObject> actor(GameObject::Create("Hero"));
    EXPECT_FALSE(cut.controller->AddActor(actor.get(), "Ghost"));
    // The Animator is added even though the stream is not found, so a false result does not mean
    // that the actor is unchanged.
    EXPECT_NE(actor->GetComponent<Animator>(), nullptr);
    EXPECT_TRUE(cut.controller->boundActors.empty());
}

TEST_F(CGControllerTest, AnActorTakesThePlaceholdersPlaceAndIsListedEachTimeItIsAdded) {
    CutScene cut(kMoveScene);
    Ref<GameObject> placeholder(GameObject::Create("Placeholder"));
    // The placeholder is what the track is bound to beforehand. AddActor reads that binding to
    // know which object to switch off, then binds the actor in its place.
    cut.director->SetGenericBinding(cut.Track("Role"), placeholder.get());
    Ref<GameObject> actor(GameObject::Create("Hero"));
    actor->SetActive(false);
    EXPECT_TRUE(cut.controller->AddActor(actor.get(), "Role"));
    EXPECT_FALSE(placeholder->activeSelf());
    EXPECT_TRUE(actor->activeSelf());
    EXPECT_EQ(cut.director->GetGenericBinding(cut.Track("Role")), actor.get());
    // Adding is not deduplicated: the same actor on the same stream makes a second entry in
    // boundActors.
    EXPECT_TRUE(cut.controller->AddActor(actor.get(), "Role"));
    EXPECT_EQ(cut.controller->boundActors.size(), 2u);
    // Switched off by hand so that the check after Stop shows Stop itself turning the listed
    // actors back on before the list is emptied.
    actor->SetActive(false);
    cut.controller->Stop();
    EXPECT_TRUE(actor->activeSelf());
    EXPECT_TRUE(cut.controller->boundActors.empty());
}

TEST_F(CGControllerTest, SetMoveBhvStretchesTheFlyClipAndTheWalksBeforeAndAfterIt) {
    CutScene cut(kMoveScene);
    Ref<GameObject> actor(GameObject::Create("Hero"));
    // The target is (a, c, b): 30 units along z from the actor at the origin.
    ASSERT_TRUE(cut.controller->SetMoveBhv(actor.get(), 0, 30, 0));
    // The authored second of flight grows to 6 s for the 30 units. The arguments 0, 30, 0 become
    // the position (0, 0, 30) because the second one is used as z.
    auto& fly = *cut.Track("Fly")->clips()[0];
    EXPECT_DOUBLE_EQ(fly.duration, 6.0);
    EXPECT_EQ(cut.Fly("Fly")->pos, Vector3(0, 0, 30));
    // The clip's go field holds the name Flyer, so the actor must be stored under that name as
    // well as bound to the track; the clip finds its object through the reference.
    EXPECT_EQ(cut.director->GetReferenceValue("Flyer"), actor.get());
    EXPECT_EQ(cut.director->GetGenericBinding(cut.Track("Fly")), actor.get());
    auto& after = cut.Track("After")->clips();
    // The middle walk clips are the ones stretched: After from 1 s to 5.5 s, Before from 1 s to
    // 2.5 s. The third After clip then has to move from its authored start of 2 to the new end of
    // the second, or the two would overlap.
    EXPECT_DOUBLE_EQ(after[1]->duration, 5.5);
    EXPECT_DOUBLE_EQ(after[2]->start, after[1]->end());
    EXPECT_DOUBLE_EQ(cut.Track("Before")->clips()[1]->duration, 2.5);
    EXPECT_DOUBLE_EQ(cut.Track("Before")->clips()[0]->duration, 1.0);
}

TEST_F(CGControllerTest, ModifyFlyCurveEmptyTextsZeroTheTimeAndOneTextChangesOneCurve) {
    CutScene cut(kMoveScene);
    auto y = cut.Fly("Fly")->elasticY;
    // The numbers become keys at times 0, 1, 2 and so on, so the value at time 3 is the fourth
    // number, 1.5. Five are used and the sixth, 9, is dropped. An empty text leaves its curve
    // alone, and one non-empty text is enough to keep totalTime at 2.
    EXPECT_TRUE(cut.controller->ModifyFlyCurve("0,0.5,1,1.5,2,9", "", ""));
    EXPECT_FLOAT_EQ(cut.Fly("Fly")->elasticX->Evaluate(3), 1.5f);
    EXPECT_EQ(cut.Fly("Fly")->elasticX->length(), 5);
    EXPECT_EQ(cut.Fly("Fly")->elasticY, y);
    EXPECT_FLOAT_EQ(cut.Fly("Fly")->totalTime, 2);
    // A bad text fails the call before any curve changes.
    auto x = cut.Fly("Fly")->elasticX;
    // The first text is good and the second is one number short. Since X keeps its old curve, the
    // texts must be parsed before the first assignment.
    EXPECT_THROW(cut.controller->ModifyFlyCurve("1,2,3,4,5", "1,2,3,4", ""), std::invalid_argument);
    EXPECT_EQ(cut.Fly("Fly")->elasticX, x);
    // False here does not mean that nothing happened: with all three texts empty the call sets
    // totalTime to 0, which takes the elastic phase out of the flight.
    EXPECT_FALSE(cut.controller->ModifyFlyCurve("", "", ""));
    EXPECT_FLOAT_EQ(cut.Fly("Fly")->totalTime, 0);
}

TEST_F(CGControllerTest, ModifyCurveChangesEveryClipOfTheTrackAndRestCurvesBringsTheAuthoredCurvesBack) {
    CutScene cut(kMoveScene);
    auto& clips = cut.Track("Role")->clips();
    AnimationClip* walk = clips[0]->animationClip();
    AnimationClip* land = clips[1]->animationClip();
    LogCapture log;
    ASSERT_TRUE(cut.controller->ModifyCurve("Role", "localPosition.y", "1.5,2,3,4,5"));
    EXPECT_TRUE(log.Contains(LogType::Log, "Walk, True, Walk (AnimationClip)"));
    // Land had no curve on this property and gains one here, so undoing the change means removing
    // that curve, while Walk needs its old one put back.
    for (AnimationClip* clip : {walk, land}) {
        ASSERT_NE(clip->GetCurve("", "Transform", "localPosition.y"), nullptr);
        EXPECT_FLOAT_EQ(clip->GetCurve("", "Transform", "localPosition.y")->Evaluate(0), 1.5f);
    }
    // A second call on the same property keeps the authored curve recorded.
    ASSERT_TRUE(cut.controller->ModifyCurve("Role", "localPosition.y", "9,9,9,9,9"));
    // A word among the numbers and a text with four numbers both throw, and the curve keeps the 9
    // from the call before.
    EXPECT_THROW(cut.controller->ModifyCurve("Role", "localPosition.y", "1,2,x,4,5"), std::invalid_argument);
    EXPECT_THROW(cut.controller->ModifyCurve("Role", "localPosition.y", "1,2,3,4"), std::invalid_argument);
    EXPECT_FLOAT_EQ(walk->GetCurve("", "Transform", "localPosition.y")->Evaluate(0), 9.0f);
    cut.controller->restCurves();
    // Walk's value went from 7 to 1.5 to 9 and comes back to 7, not 1.5: the first change records
    // the authored curve and later ones must not overwrite that record.
    EXPECT_FLOAT_EQ(walk->GetCurve("", "Transform", "localPosition.y")->Evaluate(0), 7.0f);
    EXPECT_EQ(land->GetCurve("", "Transform", "localPosition.y"), nullptr);
    EXPECT_TRUE(cut.controller->modifiedCurves.empty());
    // An unknown track still gives true, and the text is not parsed, since "bad" would throw. A
    // caller can't use the result to learn whether the track exists.
    EXPECT_TRUE(cut.controller->ModifyCurve("Ghost", "localPosition.y", "bad"));
}

TEST_F(CGControllerTest, SetTrackMuteReachesNestedTracks) {
    CutScene cut(kMoveScene);
    cut.controller->SetTrackMute("Extra", true);
    // The first child is the group Inner, which holds one Extra; the second child is the other
    // Extra. Both must change, so the search goes through the whole tree instead of stopping at
    // the first match.
    auto& group = cut.Track("Group")->childTracks();
    EXPECT_TRUE(group[0]->childTracks()[0]->muted);
    EXPECT_TRUE(group[1]->muted);
    EXPECT_FALSE(cut.Track("Group")->muted);
    cut.controller->SetTrackMute("Extra", false);
    EXPECT_FALSE(group[1]->muted);
}

TEST_F(CGControllerTest, TheEndCallbackRunsOnceSkipWhilePausedDoesNothingAndStopDropsIt) {
    CutScene cut(kMoveScene);
    int ended = 0;
    cut.controller->SetPlayEndCallback([&] { ++ended; });
    cut.controller->Play();
    frames.Step(2, 0.5);
    // One second of the three has been played. Skip acts on a playing director, so here it neither
    // ends the sequence nor uses up the callback, which still runs after the director resumes.
    cut.director->Pause();
    cut.controller->Skip();
    EXPECT_EQ(ended, 0);
    cut.director->Play();
    frames.Step(10, 0.5);
    EXPECT_EQ(ended, 1);
    // The callback was used up by the first ending; a replay without setting it again ends
    // silently.
    cut.controller->Play();
    frames.Step(10, 0.5);
    EXPECT_EQ(ended, 1);

    cut.controller->SetPlayEndCallback([&] { ++ended; });
    cut.controller->Play();
    frames.Step();
    // Skip runs the callback before it returns, as no frame is stepped between the call and the
    // check. The frames after it confirm that the ending is not reported twice.
    cut.controller->Skip();
    EXPECT_EQ(ended, 2);
    frames.Step(3);
    EXPECT_EQ(ended, 2);

    cut.controller->SetPlayEndCallback([&] { ++ended; });
    cut.controller->Play();
    frames.Step();
    // Stop discards the callback without running it, so the 5 s stepped afterwards leave the count
    // at 2.
    cut.controller->Stop();
    frames.Step(10, 0.5);
    EXPECT_EQ(ended, 2);
}

TEST_F(CGControllerTest, WithoutADirectorEveryOperationDoesNothing) {
    Ref<GameObject> root(GameObject::Create("CG"));
    Ref<CGController> controller(root->AddComponent<CGController>());
    Ref<GameObject> actor(GameObject::Create("Hero"));
    EXPECT_FALSE(controller->AddActor(actor.get(), "Role"));
    EXPECT_FALSE(controller->SetMoveBhv(actor.get(), 1, 2, 3));
    EXPECT_FALSE(controller->ModifyFlyCurve("1,2,3,4,5", "", ""));
    // Without a director this gives false, unlike an unknown track on a cut scene that has one,
    // which gives true.
    EXPECT_FALSE(controller->ModifyCurve("Role", "localPosition.x", "1,2,3,4,5"));
    controller->Play();
    controller->Skip();
    frames.Step();
}

namespace {

class FlyClipTest : public ::testing::Test {
protected:
    FrameStepper frames;
    Ref<GameObject> flyer, follower;

    // Builds a single flight clip from the origin to the target. The clip lasts 30 s, longer than
    // these tests run, so the flight ends by arriving and not by the clip running out. The curves
    // text is pasted straight after the pos array inside the fields, so it must start with a comma
    // when it isn't empty.
    CutScene Flight(float totalTime, Vector3 target, bool withFollower = true, const char* curves = "") {
        std::string doc = R"({"tracks":[{"type":"FlyCgTrack","name":"Fly","clips":[{"start":0,"duration":30,
            "asset":{"type":"FlyCgAsset","fields":{"go":"Flyer","go2":"Follower","totalTime":)" +
                          std::to_string(totalTime) + R"(,"pos":[)" + std::to_string(target.x) + "," +
                          std::to_string(target.y) + "," + std::to_string(target.z) + "]" + curves + "}}}]}]}";
        CutScene cut(doc, false);
        flyer = GameObject::Create("Flyer");
        follower = GameObject::Create("Follower");
        cut.director->SetReferenceValue("Flyer", flyer.get());
        // The document names a follower in either case; leaving out this value is what makes the
        // name fail to resolve.
        if (withFollower) cut.director->SetReferenceValue("Follower", follower.get());
        return cut;
    }
};

} // namespace

TEST_F(FlyClipTest, WithoutAnElasticPhaseItFliesStraightAtTenUnitsASecondAndLandsExactly) {
    CutScene cut = Flight(0, {0, 0, 20});
    // Placed away from the flyer so that the check right after Play shows the follower being put
    // on the flyer's position before a frame has run.
    follower->transform()->SetPosition({5, 5, 5});
    cut.director->Play();
    EXPECT_EQ(follower->transform()->position(), Vector3(0, 0, 0));
    // Ten frames of 0.1 s at ten units a second give z = 10; ten more reach 20. The landing is
    // compared exactly, so the last step has to set the target itself and not a sum of rounded
    // steps.
    frames.Step(10, 0.1);
    EXPECT_NEAR(flyer->transform()->position().z, 10.0f, 1e-4);
    EXPECT_NEAR(follower->transform()->position().z, 10.0f, 1e-4);
    frames.Step(10, 0.1);
    EXPECT_EQ(flyer->transform()->position(), Vector3(0, 0, 20));
    EXPECT_EQ(follower->transform()->position(), Vector3(0, 0, 20));
    frames.Step(5, 0.1);
    EXPECT_EQ(flyer->transform()->position(), Vector3(0, 0, 20));
}

TEST_F(FlyClipTest, TheConstantCurvesPutTheElasticPointOnTheTargetAndAStraightFlightTurnsAtOnce) {
    // Facing the target already at the end of the elastic phase: the turn of angle 0 ends at once.
    CutScene cut = Flight(0.5f, {0, 0, 40});
    cut.director->Play();
    // These five frames fill the elastic phase of 0.5 s, which at ten units a second gives z = 5.
    // The remaining 35 units need 3.5 s, and the 41 frames that follow provide 4.1 s.
    frames.Step(5, 0.1);
    Vector3 p = flyer->transform()->position();
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);  // towards the elastic point, which is the target
    frames.Step(1, 0.1);
    frames.Step(40, 0.1);
    EXPECT_EQ(flyer->transform()->position(), Vector3(0, 0, 40));
    Quaternion r = flyer->transform()->rotation();
    // A turn whose progress is divided by an angle of 0 would give NaN, which then spreads through
    // the rotation, so all four parts are looked at.
    EXPECT_FALSE(std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.z) || std::isnan(r.w));
}

TEST_F(FlyClipTest, AFollowerThatDoesNotResolveLeavesTheFlyerWhereItWas) {
    CutScene cut = Flight(0, {0, 0, 20}, false);
    cut.director->Play();
    // One second would carry the flyer 10 units, but the flight needs both objects: with the
    // follower missing, neither phase moves the flyer.
    frames.Step(10, 0.1);
    EXPECT_EQ(flyer->transform()->position(), Vector3(0, 0, 0));
}

TEST(FlyTurnTest, AnAngleOfZeroIsNoTurn) {
    Quaternion q = Quaternion::Euler(0, 30, 0);
    // Compared exactly because zero is the case that must count as no turn. The product of a
    // rotation with itself can round to slightly off 1, so a plain arc cosine could give a tiny
    // angle or NaN here.
    EXPECT_EQ(Takrel::FlyCgBhv::TurnAngle(q, q), 0.0f);
    EXPECT_NEAR(Takrel::FlyCgBhv::TurnAngle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3);
}

TEST_F(FlyClipTest, TheElasticPhaseEndsFacingTheTargetWithoutDividingByZero) {
    // The elastic point stays on the line to the target, so the flyer already faces it.
    CutScene cut = Flight(0.3f, {0, 0, 30});
    cut.director->Play();
    // Five seconds, against the 3 s that 30 units take at ten units a second, so the elastic
    // phase, the turn and the landing are all over by the checks.
    frames.Step(50, 0.1);
    Quaternion r = flyer->transform()->rotation();
    EXPECT_FALSE(std::isnan(r.w));
    EXPECT_EQ(flyer->transform()->position(), Vector3(0, 0, 30));
}

namespace {

class CutSceneComponentsTest : public ::testing::Test {
protected:
    FrameStepper frames;
};

} // namespace

TEST_F(CutSceneComponentsTest, ALateMarkerLoopsTheSequenceBackToTheFirstMarker) {
    CutScene cut(R"({"tracks":[{"type":"MarkerTrack","name":"M","markers":[1, 2]},
        {"type":"AnimationTrack","name":"A","clips":[{"start":0,"duration":5}]}]})", false);
    cut.director->gameObject()->AddComponent<Takrel::MarkerRecieverRewind>();
    cut.director->Play();
    // The 15 frames add up to 3.75 s, short of the 5 s clip. Without the rewind the director would
    // also still be playing, but at 3.75; a time between the markers at 1 and 2 is what shows the
    // loop.
    frames.Step(15, 0.25);
    EXPECT_TRUE(cut.director->isPlaying());
    EXPECT_GE(cut.director->time, 1.0);
    EXPECT_LE(cut.director->time, 2.0);
}

TEST_F(CutSceneComponentsTest, CGNextPlaysTheNextSequenceAtTheEndOfThePlayingOne) {
    CutScene first(R"({"tracks":[{"type":"AnimationTrack","name":"A","clips":[{"start":0,"duration":1}]}]})", false);
    CutScene second(R"({"tracks":[{"type":"AnimationTrack","name":"B","clips":[{"start":0,"duration":1}]}]})", false);
    // The log line checked below uses the name of the director's object, so it needs one that
    // tells the two sequences apart.
    second.director->gameObject()->SetName("Second");
    Ref<Takrel::CGNext> next(first.root->AddComponent<Takrel::CGNext>());
    next->current = first.director;
    next->next = second.director;
    LogCapture log;
    first.director->Play();
    // The director is moved to its end while it is still playing. CGNext needs both conditions,
    // and a single frame is then enough to hand over.
    first.director->time = first.director->duration();
    frames.Step();
    EXPECT_FALSE(first.director->isPlaying());
    EXPECT_TRUE(second.director->isPlaying());
    EXPECT_TRUE(log.Contains(LogType::Log, "Play: Second"));
    // Paused at its end it does nothing.
    second.director->Pause();
    second.director->time = second.director->duration();
    // A second component with the roles swapped: its current sequence is at its end but paused, so
    // the first one must not start again.
    Ref<Takrel::CGNext> back(first.root->AddComponent<Takrel::CGNext>());
    back->current = second.director;
    back->next = first.director;
    frames.Step();
    EXPECT_FALSE(first.director->isPlaying());
}

TEST_F(CutSceneComponentsTest, TheSoundControllerPicksTheVariantThatExists) {
    Ref<AudioClip> a0(AudioClip::Create("a0", 100, 1, 100));
    Ref<AudioClip> a1(AudioClip::Create("a1", 100, 1, 100));
    Ref<AudioClip> b0(AudioClip::Create("b0", 100, 1, 100));
    GameObject* go = GameObject::Create("Sound");
    // Kept inactive while the sources and the index are set up, because the controller picks its
    // clips when the object becomes active.
    go->SetActive(false);
    Ref<AudioSource> sa(go->AddComponent<AudioSource>());
    Ref<AudioSource> sb(GameObject::Create("B")->AddComponent<AudioSource>());
    sb->SetClip(b0.get());
    Ref<Takrel::CGSoundController> sound(go->AddComponent<Takrel::CGSoundController>());
    sound->audioMultiSource = {{{a0, a1}, sa}, {{b0}, sb}};
    EventDispatcher::multiAudioIndex = 1;
    go->SetActive(true);
    // The index is static, so it is put back for later tests; the controller holds its own copy,
    // which still reads 1. With index 1 the first source gets a1, while the second has one variant
    // and keeps b0.
    EventDispatcher::multiAudioIndex = 0;
    EXPECT_EQ(sound->audioIndex, 1);
    EXPECT_EQ(sa->clip(), a1.get());
    EXPECT_EQ(sb->clip(), b0.get());
}

TEST_F(CutSceneComponentsTest, AnyDisabledMapFadeLowersTheGlobalSwitch) {
    Ref<Takrel::CGMapDiffuseFade> one(GameObject::Create("One")->AddComponent<Takrel::CGMapDiffuseFade>());
    Ref<Takrel::CGMapDiffuseFade> two(GameObject::Create("Two")->AddComponent<Takrel::CGMapDiffuseFade>());
    EXPECT_EQ(Shader::GetGlobalFloat("_MapDiffuseFade"), 1.0f);
    // One component going off lowers the switch although the other is still enabled: the enabled
    // ones are not counted.
    one->SetEnabled(false);
    EXPECT_EQ(Shader::GetGlobalFloat("_MapDiffuseFade"), 0.0f);
    EXPECT_TRUE(two->enabled());
}

TEST_F(CutSceneComponentsTest, AnActionClipSwitchesTheSkeletonGraphicWhenItStarts) {
    CutScene cut(R"({"tracks":[{"type":"ActionChangeTrack","name":"S","clips":[{"start":0.5,"duration":1,
        "asset":{"type":"ActionChangeAsset","fields":{"skelg":"Skel","animName":"attack"}}}]}]})", false);
    GameObject* go = GameObject::Create("Skel");
    Ref<Bones::Runtime::BoneGraphic> graphic(go->AddComponent<Bones::Runtime::BoneGraphic>());
    EXPECT_TRUE(graphic->valid());
    // The reference has to be the graphic component itself, not its game object.
    cut.director->SetReferenceValue("Skel", graphic.get());
    cut.director->Play();
    // At 0.25 s the clip, which starts at 0.5, has not begun. Two more frames bring the time to
    // 0.75, inside the clip, and the animation is set.
    frames.Step(1, 0.25);
    EXPECT_EQ(graphic->currentAnimation(), "");
    frames.Step(2, 0.25);
    EXPECT_EQ(graphic->currentAnimation(), "attack");
}

TEST_F(CGControllerTest, RoleEffectsFollowTheBoundActorsNodesAndAMissingNodeIsLogged) {
    CutScene cut(kMoveScene);
    auto node = [](const char* name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    };
    Ref<GameObject> role(GameObject::Create("Role"));
    GameObject* spine = node("Spine", role.get());
    node("Hand", spine);
    Ref<Takrel::AttachTransform> onHand(GameObject::Create("HandFx")->AddComponent<Takrel::AttachTransform>());
    Ref<Takrel::AttachTransform> lost(GameObject::Create("LostFx")->AddComponent<Takrel::AttachTransform>());
    // The two lists are matched by index: HandFx goes with Spine/Hand and LostFx with Spine/Tail,
    // a node that the role lacks. The empty entry in the middle must be passed over without
    // shifting the others.
    cut.controller->roleEffcts = {onHand, Ref<Takrel::AttachTransform>(), lost};
    cut.controller->roleEffectNodeNamePath = {"Spine/Hand", "Spine", "Spine/Tail"};
    cut.controller->SetRoleTransform(role->transform());

    Ref<GameObject> placeholder(GameObject::Create("Placeholder"));
    Ref<Takrel::AttachTransform> authored(placeholder->AddComponent<Takrel::AttachTransform>());
    // AddActor carries the placeholder's attachment over to the actor; an unusual offset shows
    // that its values come along.
    authored->offset = Vector3(1, 2, 3);
    cut.director->SetGenericBinding(cut.Track("Role"), placeholder.get());
    // Capturing starts after SetRoleTransform, so the error about the missing node has to come
    // from AddActor.
    LogCapture log;
    Ref<GameObject> first(GameObject::Create("First"));
    ASSERT_TRUE(cut.controller->AddActor(first.get(), "Role"));
    EXPECT_EQ(onHand->target.get(), role->transform()->Find("Spine/Hand"));
    EXPECT_TRUE(log.Contains(LogType::Error, "CG配置了不存在的主角节点 Spine/Tail"));
    ASSERT_NE(first->GetComponent<Takrel::AttachTransform>(), nullptr);
    EXPECT_EQ(first->GetComponent<Takrel::AttachTransform>()->offset, Vector3(1, 2, 3));

    // A second actor with a node of the target's name takes the effect over.
    Ref<GameObject> second(GameObject::Create("Second"));
    // This Hand sits under Arm, not Spine, so the match is made on the name of the effect's
    // current target and not on the configured path.
    GameObject* hand = node("Hand", node("Arm", second.get()));
    ASSERT_TRUE(cut.controller->AddActor(second.get(), "Before"));
    EXPECT_EQ(onHand->target.get(), hand->transform());

    cut.controller->Stop();
    // Stop takes away the attachment that AddActor put on the actor, but does not switch the
    // placeholder back on.
    EXPECT_EQ(first->GetComponent<Takrel::AttachTransform>(), nullptr);
    EXPECT_FALSE(placeholder->activeSelf());
}
