// Timeline documents and the director that plays them: refused documents, the behaviour
// callbacks in order, curve sampling onto the bound object, markers, mute and the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/animation/TimelineAsset.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplate.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"

using namespace Zemble;

namespace {

// One list shared by the probes of a test, in the order their callbacks ran. It is static and
// outlives a test, so SetUp clears it before the next one.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes its label and the callback's name to the journal, so a test can compare a whole run with
// one list of strings.
class ProbeBehaviour : public PlayableBehaviour {
public:
    explicit ProbeBehaviour(std::string label) : label_(std::move(label)) {}
    void OnGraphStart(Playable) override { Journal().push_back(label_ + ".start"); }
    void OnGraphStop(Playable) override { Journal().push_back(label_ + ".stop"); }
    void OnBehaviourPlay(Playable, const FrameData&) override { Journal().push_back(label_ + ".play"); }
    void OnBehaviourPause(Playable, const FrameData&) override { Journal().push_back(label_ + ".pause"); }
    void PrepareFrame(Playable, const FrameData& info) override {
        Journal().push_back(label_ + ".frame");
        lastDelta = info.deltaTime;
    }
    // Shared by all probes: it holds the delta of whichever probe prepared a frame last, and SetUp
    // does not reset it.
    static inline float lastDelta = 0;

private:
    std::string label_;
};

// The clip asset behind a probe. Its label comes from the document and serves both as the key of a
// reference lookup and as the fallback name in the journal.
class ProbeAsset : public PlayableAsset {
public:
    std::string label;
    std::string TypeName() const override { return "ProbeAsset"; }
    std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableGraph& graph, GameObject*) override {
        // The reference resolver is the director: a named object reaches the behaviour.
        Object* named = graph.GetResolver()->GetReferenceValue(label);
        // The name is copied when the behaviour is made, so a reference has to be set on the
        // director before the graph is built. With Named bound to an object called Bee the journal
        // reads Bee.start; with nothing bound it would read Named.start.
        return std::make_unique<ProbeBehaviour>(named ? named->name() : label);
    }
};

// Adds nothing to TrackAsset but the type name, which matches the name it is registered under.
class ProbeTrack : public TrackAsset {
public:
    ProbeTrack() : TrackAsset("ProbeTrack") {}
};

// Collects the markers the director passes. It sits on the director's own object, which is where
// notifications are delivered.
class MarkerCounter : public ScriptBehaviour, public INotificationReceiver {
    ZEMBLE_COMPONENT(MarkerCounter, ScriptBehaviour)
public:
    std::vector<double> times;
    void OnNotify(Playable origin, Marker* m, Object* context) override {
        EXPECT_NE(origin.GetGraph(), nullptr);
        EXPECT_NE(context, nullptr);
        // Stores the marker's own time, not the director's, so the tests can compare exact values
        // whatever the step size.
        times.push_back(m->time);
    }
};

// Makes the probe types known to the document reader. SetUp calls this before every test, so the
// same names are registered repeatedly in one process.
void RegisterProbe() {
    TimelineAsset::RegisterTrack("ProbeTrack", "ProbeAsset", [] { return std::make_unique<ProbeTrack>(); });
    // A clip factory reports a bad field by filling error and returning null, which makes
    // TimelineAsset::Read refuse the whole document.
    TimelineAsset::RegisterClip("ProbeAsset", [](const nlohmann::json& fields, std::string& error) -> std::unique_ptr<PlayableAsset> {
        auto a = std::make_unique<ProbeAsset>();
        auto it = fields.find("label");
        // A missing label is accepted and leaves the string empty; a label of another kind, such
        // as the number 3, is an error.
        if (it != fields.end() && !it->is_string()) {
            error = "label is not a string";
            return nullptr;
        }
        if (it != fields.end()) a->label = it->get<std::string>();
        return a;
    });
}

// Gives every test its own stepped clock, the registered probe types and an empty journal.
class TimelineTest : public ::testing::Test {
protected:
    FrameStepper frames;
    void SetUp() override {
        RegisterProbe();
        Journal().clear();
    }
    // Reads a document that is expected to be good. The check is an EXPECT because a gtest ASSERT
    // cannot be used in a function that returns a value; after a failure the caller gets an empty
    // Ref.
    Ref<TimelineAsset> Read(const std::string& text) {
        std::string error;
        TimelineAsset* t = TimelineAsset::Read(text, "cut", error);
        EXPECT_TRUE(t) << error;
        return Ref<TimelineAsset>(t);
    }
};

} // namespace

ZEMBLE_REGISTER_COMPONENT(MarkerCounter)

TEST_F(TimelineTest, BadDocumentsAreRefusedWithAnErrorNamingTheFault) {
    // Pairs a faulty document with a piece of text its error must contain: the offending clip,
    // type or track, the field, or the document's own name "cut" when the text as a whole cannot
    // be used.
    struct Case {
        const char* text;
        const char* named;
    } cases[] = {
        {R"({"tracks":[{"type":"AnimationTrack","name":"Walk","clips":[{"displayName":"Bad","start":0,"duration":-1}]}]})", "\"Bad\""},
        {R"({"tracks":[{"type":"LaserTrack","name":"X"}]})", "\"LaserTrack\""},
        {R"({"tracks":[{"type":"ProbeTrack","name":"P","clips":[{"asset":{"type":"GhostAsset"}}]}]})", "\"GhostAsset\""},
        {R"({"tracks":[{"type":"AnimationTrack","name":"A"}],"outputs":[{"streamName":"Role","track":"Missing"}]})", "\"Missing\""},
        {R"({"tracks":[{"type":"ProbeTrack","name":"P","clips":[{"asset":{"type":"ProbeAsset","fields":{"label":3}}}]}]})", "label"},
        {R"({"tracks":[{"type":"GroupTrack","name":"G","children":[{"type":"Nope","name":"Inner"}]}]})", "\"Nope\""},
        {R"([1, 2])", "\"cut\""},
        {R"({"tracks":)", "\"cut\""},
    };
    // A refusal means both a null result and an error naming the fault, so a document refused for
    // some other reason fails the second check.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(TimelineAsset::Read(c.text, "cut", error), nullptr) << c.text;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.text << " -> " << error;
    }
}

TEST_F(TimelineTest, BehavioursHearTheGraphAndTheirClipsInOrderAndTheEndIsSeenOnTheNextFrame) {
    auto timeline = Read(R"({"tracks":[
        {"type":"ProbeTrack","name":"P","clips":[
            {"displayName":"a","start":0,"duration":0.25,"asset":{"type":"ProbeAsset","fields":{"label":"a"}}},
            {"displayName":"b","start":0.25,"duration":0.25,"asset":{"type":"ProbeAsset","fields":{"label":"Named"}}}]}]})");
    // The clips cover 0 to 0.25 and 0.25 to 0.5, so the duration is 0.5. The second clip's label,
    // Named, is resolved to the object Bee.
    GameObject* go = GameObject::Create("Director");
    Ref<PlayableDirector> director(go->AddComponent<PlayableDirector>());
    director->SetPlayableAsset(timeline.get());
    director->SetReferenceValue("Named", GameObject::Create("Bee"));
    EXPECT_DOUBLE_EQ(director->duration(), 0.5);
    director->Play();
    // Play starts the graph for both clips at once, before any frame; a clip's own play callback
    // waits until the time is inside it.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.start", "Bee.start"}));
    frames.Step(1, 0.1);
    EXPECT_FLOAT_EQ(ProbeBehaviour::lastDelta, 0.1f);
    frames.Step(2, 0.1);
    EXPECT_TRUE(director->isPlaying());
    // Five steps of 0.1 s give five frame entries: a at 0.1 and 0.2, Bee at 0.3, 0.4 and 0.5. The
    // fifth reaches the duration, so Bee is paused, both behaviours get their stop, and the
    // director ends in the Paused state.
    frames.Step(2, 0.1);
    EXPECT_FALSE(director->isPlaying());
    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.start", "Bee.start", "a.play", "a.frame", "a.frame", "a.pause",
                                                   "Bee.play", "Bee.frame", "Bee.frame", "Bee.frame", "Bee.pause", "a.stop",
                                                   "Bee.stop"}));
}

TEST_F(TimelineTest, PauseStopsTheClipsAndPlayGoesOnWhileStopStartsOver) {
    auto timeline = Read(R"({"tracks":[{"type":"ProbeTrack","name":"P","clips":[
        {"start":0,"duration":1,"asset":{"type":"ProbeAsset","fields":{"label":"a"}}}]}]})");
    Ref<PlayableDirector> director(GameObject::Create("D")->AddComponent<PlayableDirector>());
    director->SetPlayableAsset(timeline.get());
    director->Play();
    frames.Step(2, 0.1);
    director->Pause();
    // Time stays at 0.2 through three frames while paused, and the next Play carries on to 0.3.
    frames.Step(3, 0.1);
    EXPECT_NEAR(director->time, 0.2, 1e-6);
    director->Play();
    frames.Step(1, 0.1);
    EXPECT_NEAR(director->time, 0.3, 1e-6);
    director->Stop();
    EXPECT_EQ(director->time, 0);
    // There is one a.start for two calls to Play, since a pause keeps the graph alive. Stop pauses
    // the running clip first, then stops the graph and sets the time back to 0.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.start", "a.play", "a.frame", "a.frame", "a.pause", "a.play", "a.frame",
                                                   "a.pause", "a.stop"}));
}

TEST_F(TimelineTest, AnimationClipsSampleTheirCurvesOntoTheBoundObjectAndMutedTracksAreLeftOut) {
    auto timeline = Read(R"({"tracks":[
        {"type":"AnimationTrack","name":"Move","clips":[{"displayName":"Walk","start":0,"duration":2,
            "curves":[{"path":"","property":"localPosition.x","keys":[[0,0],[2,4]]},
                      {"path":"Arm","property":"localScale.y","keys":[[0,3]]}]}]},
        {"type":"GroupTrack","name":"G","muted":true,"children":[
            {"type":"ProbeTrack","name":"Inner","clips":[{"start":0,"duration":2,"asset":{"type":"ProbeAsset"}}]}]}],
        "outputs":[{"streamName":"Role","track":"Move"}]})");
    // An empty curve path means the bound object itself, and "Arm" means its child of that name,
    // so the child must carry exactly this name and be parented before the timeline plays.
    GameObject* actor = GameObject::Create("Actor");
    GameObject* arm = GameObject::Create("Arm");
    arm->transform()->SetParent(actor->transform(), false);
    Ref<PlayableDirector> director(GameObject::Create("D")->AddComponent<PlayableDirector>());
    director->SetPlayableAsset(timeline.get());
    // The binding is keyed by the output's source object, which stands for the track Move, and not
    // by the stream name Role.
    director->SetGenericBinding(timeline->outputs()[0].sourceObject, actor);
    director->Play();
    frames.Step(10, 0.1);
    // Ten steps of 0.1 s bring the director to 1.0. The expected value is taken from the curve
    // itself, so the check does not depend on how it interpolates between the keys (0, 0) and (2,
    // 4); the next line rules out that both are 0.
    EXPECT_NEAR(actor->transform()->localPosition().x, timeline->GetRootTracks()[0]->clips()[0]->animationClip()->GetCurve("", "Transform", "localPosition.x")->Evaluate(1.0f), 1e-5);
    EXPECT_GT(actor->transform()->localPosition().x, 0.0f);
    // A curve with a single key holds its value, here 3, at every time.
    EXPECT_FLOAT_EQ(arm->transform()->localScale().y, 3.0f);
    // Muting the group silences the track inside it completely: its probe does not even hear the
    // graph start.
    EXPECT_TRUE(Journal().empty());
}

TEST_F(TimelineTest, AClipHasCurvesWhenItsAnimationAnimatesSomething) {
    auto timeline = Read(R"({"tracks":[{"type":"AnimationTrack","name":"Move","clips":[
        {"displayName":"Walk","start":0,"duration":2,"curves":[{"path":"","property":"localPosition.x","keys":[[0,0],[2,4]]}]},
        {"displayName":"Idle","start":2,"duration":1}]},
        {"type":"ProbeTrack","name":"Inner","clips":[{"start":0,"duration":2,"asset":{"type":"ProbeAsset"}}]}]})");
    // The three clips cover the three cases: an animation with a curve, an animation without any,
    // and a clip of a custom type.
    const auto& clips = timeline->GetRootTracks()[0]->clips();
    EXPECT_TRUE(clips[0]->hasCurves());
    EXPECT_FALSE(clips[1]->hasCurves()) << "an animation without curves";
    EXPECT_FALSE(timeline->GetRootTracks()[1]->clips()[0]->hasCurves()) << "a custom clip has no animation";
}

TEST_F(TimelineTest, PassingAMarkerNotifiesTheReceiversOnTheDirectorsObject) {
    auto timeline = Read(R"({"tracks":[{"type":"MarkerTrack","name":"M","markers":[0,0.25,0.55]},
        {"type":"ProbeTrack","name":"P","clips":[{"start":0,"duration":1,"asset":{"type":"ProbeAsset"}}]}]})");
    GameObject* go = GameObject::Create("D");
    Ref<MarkerCounter> counter(go->AddComponent<MarkerCounter>());
    Ref<PlayableDirector> director(go->AddComponent<PlayableDirector>());
    director->SetPlayableAsset(timeline.get());
    director->Play();
    // Three steps reach 0.3. The marker at 0 counts although playback starts exactly on it, and
    // the one at 0.25 is found although it falls between the steps at 0.2 and 0.3.
    frames.Step(3, 0.1);
    EXPECT_EQ(counter->times, (std::vector<double>{0, 0.25}));
    // Three more steps reach 0.6 and pass 0.55. The two earlier markers are not reported again,
    // and the one-second clip gives the timeline room to run this far.
    frames.Step(3, 0.1);
    EXPECT_EQ(counter->times, (std::vector<double>{0, 0.25, 0.55}));
    // A marker track written as an ordinary root track is also the timeline's marker track, and
    // its markers lead back to the timeline through their parent.
    ASSERT_EQ(timeline->markerTrack(), timeline->GetRootTracks()[0].get());
    EXPECT_EQ(timeline->markerTrack()->markers()[1]->parent()->timelineAsset(), timeline.get());
}

// A template hands its director the timeline and the objects the clips name; a copy of the
// template names its own objects, and the timeline plays from the copy.
TEST_F(TimelineTest, ATemplateGivesItsDirectorTheTimelineAndTheNamedObjectsOfItsOwnTree) {
    auto timeline = Read(R"({"tracks":[{"type":"ProbeTrack","name":"P","clips":[
        {"start":0,"duration":0.5,"asset":{"type":"ProbeAsset","fields":{"label":"Named"}}}]}]})");
    // The document names Bee by its path inside the template's own tree. The second entry has an
    // empty exposed name and is expected to be dropped.
    const nlohmann::json document = nlohmann::json::parse(R"({"name": "Cut", "components": [{"type": "PlayableDirector",
        "fields": {"playableAsset": {"asset": "cut.playable"}, "exposedReferences": [
            {"exposedName": "Named", "value": {"path": "Bee"}}, {"exposedName": "", "value": {"path": "Bee"}}]}}],
        "children": [{"name": "Bee"}]})");
    std::string error;
    // The callback turns an asset name into an object. It knows just the timeline, and captures it
    // by reference, so it is valid for the length of this call.
    GameObject* original = ObjectTemplate::Build(
        document, [&](const std::string& asset, const std::string&) -> Object* { return asset == "cut.playable" ? timeline.get() : nullptr; },
        error);
    ASSERT_NE(original, nullptr) << error;
    auto* director = original->GetComponent<PlayableDirector>();
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(director->playableAsset(), timeline.get());
    ASSERT_EQ(director->exposedReferences().size(), 1u) << "an entry without a name is no reference";

    auto* copy = static_cast<GameObject*>(Object::Instantiate(original));
    ASSERT_NE(copy, nullptr);
    auto* played = copy->GetComponent<PlayableDirector>();
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->playableAsset(), timeline.get());
    // Both trees have a child named Bee, so the journal below could not tell them apart; comparing
    // the objects shows that the copy's reference was moved to its own child and the original's
    // was left alone.
    EXPECT_EQ(played->GetReferenceValue("Named"), copy->transform()->Find("Bee")->gameObject());
    EXPECT_EQ(director->GetReferenceValue("Named"), original->transform()->Find("Bee")->gameObject());
    played->Play();
    frames.Step(1, 0.1);
    // The clip's label is Named, so Bee in the journal shows that the copied reference was used
    // when the behaviour was made.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Bee.start", "Bee.play", "Bee.frame"}));
}
