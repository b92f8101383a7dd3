// Voice, recorder and player answers: which script callback each reaches, with what.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BridgeTestSupport.h"

namespace bridgetest {
namespace {

using namespace Takrel;

// Turns each answer into one line of text in seen, so that the callback reached, its status and
// its strings can be compared together.
class VoiceTest : public BridgeTest {
public:
    // The name is captured by value because the callback runs after this call has returned. An
    // absent string is written as "<null>", which keeps a Java null apart from an empty string.
    AudioGVoice::Complete Recording(std::string name) {
        return [this, name](bool ok, JavaText a, JavaText b) {
            seen.push_back(name + (ok ? " ok " : " fail ") + a.value_or("<null>") + " " + b.value_or("<null>"));
        };
    }
    std::shared_ptr<JavaProxy> VoiceListener() { return ProxyPassedTo("setListener"); }
    std::vector<std::string> seen;
};

TEST_F(VoiceTest, AnswersMapOntoTheLatestOperationsCallback) {
    struct Case {
        const char* name;
        // Takes the fixture as a parameter, so the lambdas in the table need no captures.
        std::function<void(VoiceTest&)> operations;
        const char* callback;
        JavaArgs args;
        std::vector<std::string> expected;
    };
    // In the init cases Java sends just a status and a message; the "player-7" in the result is
    // the openID the script passed in. The end of playback carries no values, so its callback gets
    // a fixed success with two "0" strings.
    const std::vector<Case> cases = {
        {"init succeeds with the script's openID",
         [](VoiceTest& t) { AudioGVoice::InitFeesVoice("app", "key", "player-7", "", 0, t.Recording("init")); },
         "onInitCallback", {true, "ready"}, {"init ok player-7 ready"}},
        {"init fails",
         [](VoiceTest& t) { AudioGVoice::InitFeesVoice("app", "key", "player-7", "", 0, t.Recording("init")); },
         "onInitCallback", {false, "no net"}, {"init fail player-7 no net"}},
        {"speech to text", [](VoiceTest& t) { AudioGVoice::SpeechToText("f1", t.Recording("stt")); },
         "onSpeechToTextCallback", {"f1", "hello"}, {"stt ok f1 hello"}},
        {"stop recording gives the file id", [](VoiceTest& t) { AudioGVoice::StopRecorder(t.Recording("rec")); },
         "onRecorderCallback", {"file-9", "3s"}, {"rec ok file-9 3s"}},
        {"the end of playback is (true, \"0\", \"0\")", [](VoiceTest& t) { AudioGVoice::StartPlay("f2", t.Recording("play")); },
         "onPlayerCallback", {}, {"play ok 0 0"}},
        {"an error after StartPlay reaches the playback's callback, whatever it concerns",
         [](VoiceTest& t) {
             // StartPlay puts its callback in place of the one from StopRecorder, so even an error
             // about recording is reported as "play".
             AudioGVoice::StopRecorder(t.Recording("rec"));
             AudioGVoice::StartPlay("f2", t.Recording("play"));
         },
         "onErrorCallback", {"-3", "record failed"}, {"play fail -3 record failed"}},
        {"a repeated success calls the same callback again",
         [](VoiceTest& t) { AudioGVoice::StopRecorder(t.Recording("rec")); }, "onRecorderCallback", {"a", "b"},
         {"rec ok a b", "rec ok a b"}},
        {"an operation without a callback still replaces the handlers",
         [](VoiceTest& t) {
             // The second StartPlay brings no callback and still removes the first one, so the end
             // of playback reaches nobody.
             AudioGVoice::StartPlay("f2", t.Recording("play"));
             AudioGVoice::StartPlay("f3");
         },
         "onPlayerCallback", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        // Handlers from the previous case would otherwise remain, so they are dropped. The fresh
        // runtime makes the proxy lookup below find the listener registered by this case.
        ForgetBridgeHandlers();
        java = DesktopJavaRuntime::Install();
        c.operations(*this);
        auto proxy = VoiceListener();
        ASSERT_NE(proxy, nullptr);
        FromJavaThread(proxy, c.callback, c.args);
        // The size of expected also serves as a switch: two expected lines mean that the same
        // answer is sent twice.
        if (c.expected.size() == 2) FromJavaThread(proxy, c.callback, c.args);
        // Answers from the Java thread wait in a queue; the callbacks run during frames.Step.
        EXPECT_TRUE(seen.empty());
        frames.Step();
        EXPECT_EQ(seen, c.expected);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(VoiceTest, RecorderPassesItsThreeValuesAndStopsTextAsItComes) {
    AudioRecorder::Start([this](bool status, std::int32_t error, JavaText msg) {
        seen.push_back(std::string(status ? "true " : "false ") + std::to_string(error) + " " + msg.value_or("<null>"));
    });
    auto proxy = ProxyPassedTo("setListener");
    // JavaValue() is a Java null, which arrives as an absent string and is logged as "<null>",
    // while status and error number keep their own types.
    FromJavaThread(proxy, "onComplete", {false, std::int32_t{5}, JavaValue()});
    frames.Step();
    EXPECT_EQ(seen, std::vector<std::string>{"false 5 <null>"});
    EXPECT_EQ(AudioRecorder::Stop(), std::nullopt);  // Java null stays absent
}

TEST_F(VoiceTest, ASecondPlayTakesTheEndOfEitherSound) {
    AudioPlayer::Play("a.ogg", [this] { seen.push_back("first"); });
    AudioPlayer::Play("b.ogg", [this] { seen.push_back("second"); });
    auto proxy = ProxyPassedTo("setListener");
    // onComplete does not say which sound ended, so both ends go to the handler set last and
    // "first" is not called.
    FromJavaThread(proxy, "onComplete", {});
    FromJavaThread(proxy, "onComplete", {});
    frames.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"second", "second"}));
}

TEST_F(VoiceTest, TheHandlerIsSetBeforeTheJavaCall) {
    // A library that answers from inside the call still finds the handler.
    auto player = std::make_shared<FakeJavaClass>(AudioPlayer::ClassName);
    std::shared_ptr<JavaProxy> registered;
    // Keeps the listener for play to use. It has to be registered before play is called, or the
    // pointer used there would still be null.
    player->OnStatic("setListener", [&](const JavaArgs& args) {
        registered = args[0].As<std::shared_ptr<JavaProxy>>();
        return JavaValue();
    });
    player->OnStatic("play", [&](const JavaArgs&) {
        // Answers while play is still on the call stack, the earliest moment an answer can come.
        registered->Invoke("onComplete", {});
        return JavaValue();
    });
    java->RegisterClass(player);
    AudioPlayer::Play("a.ogg", [this] { seen.push_back("ended"); });
    EXPECT_TRUE(seen.empty());  // never from inside the operation
    frames.Step();
    EXPECT_EQ(seen, std::vector<std::string>{"ended"});
}

} // namespace
} // namespace bridgetest
