/*
 * Exercises the bridge between host code and Java classes on a desktop runtime that stands in for
 * a real Java machine. A call made through a class or object handle goes to the current runtime,
 * which records it and answers with a default or with what a registered fake class scripts. Calls
 * in the other direction reach host methods through a proxy, chosen by name and argument types.
 * The fixture installs a new runtime before a test and removes the current one after it, so
 * records, fakes and handles do not carry over.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/android/DesktopJavaRuntime.h"
#include "platform/android/FakeJavaClass.h"
#include "platform/android/JavaClass.h"
#include "platform/android/JavaException.h"
#include "platform/android/JavaObject.h"
#include "platform/android/JavaProxy.h"

using namespace Zemble::Android;

namespace {

class JavaBridgeTest : public ::testing::Test {
protected:
    // The shared pointer is kept so that tests can script the same runtime the handles use and
    // read its record.
    void SetUp() override { runtime = DesktopJavaRuntime::Install(); }
    void TearDown() override { JavaRuntime::SetCurrent(nullptr); }
    std::shared_ptr<DesktopJavaRuntime> runtime;
};

// A listener as the bridge classes write them: host methods registered by their Java names.
class CompleteListener : public JavaProxy {
public:
    // The callbacks capture this, so they are usable just as long as the listener lives. The order
    // of registration matters too: the object form of onPick comes before the text form and
    // therefore gets a call that fits both, such as one with two nulls.
    CompleteListener() : JavaProxy("com.example.CompleteListener") {
        AddMethod("onComplete", &CompleteListener::OnComplete);
        AddMethod("onPick", std::function<void(JavaObject, JavaObject)>([this](JavaObject a, JavaObject b) {
                      picks.push_back("objects:" + a.ClassName() + "," + (b ? b.ClassName() : "null"));
                  }));
        AddMethod("onPick", std::function<void(std::optional<std::string>, std::optional<std::string>)>(
                                [this](std::optional<std::string> a, std::optional<std::string> b) {
                                    picks.push_back("texts:" + a.value_or("null") + "," + b.value_or("null"));
                                }));
    }
    // A bool goes through std::to_string and so prints as 1 or 0, and an absent message prints as
    // null: true, -3 and "done" become "1/-3/done".
    void OnComplete(bool status, std::int32_t error, std::optional<std::string> msg) {
        completions.push_back(std::to_string(status) + "/" + std::to_string(error) + "/" + msg.value_or("null"));
    }
    std::vector<std::string> completions;
    std::vector<std::string> picks;
};

} // namespace

TEST_F(JavaBridgeTest, UnscriptedCallsAreRecordedAndAnswerDefaults) {
    JavaClass tool("com.example.Tool");
    EXPECT_FALSE(tool.CallStatic<bool>("isReady"));
    EXPECT_EQ(tool.CallStatic<std::int32_t>("count", 7), 0);
    EXPECT_EQ(tool.CallStatic<std::int64_t>("millis"), 0);
    EXPECT_EQ(tool.CallStatic<float>("brightness"), 0.0f);
    EXPECT_EQ(tool.CallStatic<double>("ratio"), 0.0);
    EXPECT_EQ(tool.CallStatic<std::optional<std::string>>("name"), std::nullopt);
    EXPECT_TRUE(tool.CallStatic<JavaObject>("getInstance").IsNull());
    tool.CallStatic("notify", std::int32_t{3}, std::int64_t{900000}, 1.5f, 2.5, true, "title", std::optional<std::string>());

    auto calls = runtime->Calls();
    // Nine records: constructing the JavaClass looks the class up, which is the first one, and the
    // eight static calls follow in order.
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[0].kind, JavaCall::Kind::FindClass);
    EXPECT_EQ(calls[0].className, "com.example.Tool");
    const JavaCall& notify = calls.back();
    EXPECT_EQ(notify.kind, JavaCall::Kind::Static);
    EXPECT_EQ(notify.method, "notify");
    EXPECT_EQ(notify.returnType, JavaType::Void);
    std::vector<JavaType> types;
    for (const auto& arg : notify.args) types.push_back(arg.Type());
    // The recorded type follows the C++ argument type: a string literal is a String and not a
    // Boolean, and an empty optional string is recorded as Null.
    EXPECT_EQ(types, (std::vector<JavaType>{JavaType::Int, JavaType::Long, JavaType::Float, JavaType::Double,
                                            JavaType::Boolean, JavaType::String, JavaType::Null}));
    EXPECT_EQ(notify.args[1].As<std::int64_t>(), 900000);
    EXPECT_EQ(notify.args[5].As<std::string>(), "title");
    EXPECT_EQ(runtime->CallsTo("count")[0].args[0].As<std::int32_t>(), 7);
}

TEST_F(JavaBridgeTest, ObjectResultsCanBeMadeUpForDesktopRuns) {
    // With this setting a call that asks for an object gets a made-up one instead of null. Other
    // result types keep their defaults, so the bool below is still false and the optional string
    // still empty.
    runtime->SetAnswerNewObjects(true);
    JavaClass agentClass("com.example.Agent");
    JavaObject agent = agentClass.CallStatic<JavaObject>("getInstance");
    ASSERT_FALSE(agent.IsNull());
    EXPECT_EQ(agent.ClassName(), "java.lang.Object");
    EXPECT_FALSE(agent.Call<bool>("isLoggedIn"));
    EXPECT_NE(agentClass.CallStatic<JavaObject>("getInstance"), agent);  // a new one each time
    EXPECT_EQ(agentClass.CallStatic<std::optional<std::string>>("name"), std::nullopt);
}

TEST_F(JavaBridgeTest, FakeClassScriptsStaticAndInstanceCalls) {
    auto fake = std::make_shared<FakeJavaClass>("com.example.Agent");
    // The object is made before the fake is registered, because the scripted getInstance has to
    // hand out this very instance. Its Id then ties the scripted getChannelID answer and the
    // recorded login call to it.
    JavaObject agent = runtime->NewObject("com.example.Agent");
    fake->ReplyStatic("getInstance", agent)
        .OnCall("getChannelID", [](const JavaObject& self, const JavaArgs&) { return JavaValue("ch-" + std::to_string(self.Id())); })
        .OnStatic("add", [](const JavaArgs& args) { return JavaValue(args[0].As<std::int32_t>() + args[1].As<std::int32_t>()); })
        .OnToString([](const JavaObject&) { return std::optional<std::string>("agent!"); });
    runtime->RegisterClass(fake);

    JavaClass cls("com.example.Agent");
    EXPECT_EQ(cls.CallStatic<std::int32_t>("add", 2, 40), 42);
    JavaObject got = cls.CallStatic<JavaObject>("getInstance");
    ASSERT_FALSE(got.IsNull());
    EXPECT_EQ(got, agent);
    EXPECT_EQ(got.Call<std::string>("getChannelID"), "ch-" + std::to_string(agent.Id()));
    EXPECT_EQ(got.ToString(), "agent!");
    got.Call("login", "{}");  // lenient fake: unscripted method answers the default

    auto login = runtime->CallsTo("login");
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(login[0].kind, JavaCall::Kind::Instance);
    EXPECT_EQ(login[0].objectId, agent.Id());
}

TEST_F(JavaBridgeTest, FailuresReachTheCallerAsJavaExceptions) {
    runtime->SetClassMissing("com.example.Gone");
    EXPECT_THROW(JavaClass("com.example.Gone"), JavaException);

    auto fake = std::make_shared<FakeJavaClass>("com.example.Strict");
    // Strict turns an unscripted method into an exception where a lenient fake would answer a
    // default. The reply of "wrong" is a double on purpose, for the type check further down.
    fake->SetStrict(true).ThrowStatic("explode", "java.lang.IllegalStateException: boom").ReplyStatic("wrong", JavaValue(1.5));
    runtime->RegisterClass(fake);
    JavaClass strict("com.example.Strict");
    EXPECT_THROW(strict.CallStatic("unknown"), JavaException);
    try {
        strict.CallStatic("explode");
        FAIL();
    } catch (const JavaException& e) {
        EXPECT_STREQ(e.what(), "java.lang.IllegalStateException: boom");
    }
    // A result of another type than the call asked for.
    EXPECT_THROW(strict.CallStatic<std::int32_t>("wrong"), JavaException);

    // From here a class the runtime was not told about fails on lookup, while the registered
    // Strict is still found.
    runtime->SetUnknownClassesMissing(true);
    EXPECT_THROW(JavaClass("com.example.Other"), JavaException);
    EXPECT_NO_THROW(JavaClass("com.example.Strict"));

    // A default-constructed object is null, and calling on it raises the engine's null reference
    // exception instead of a JavaException.
    EXPECT_THROW(JavaObject().Call("x"), Zemble::NullReferenceException);
}

TEST_F(JavaBridgeTest, HandlesOfAReplacedRuntimeAreStale) {
    JavaClass cls("com.example.Tool");
    JavaObject object = runtime->NewObject("com.example.Thing");
    EXPECT_TRUE(cls.IsValid());
    EXPECT_TRUE(object.IsValid());
    // The fixture's pointer still holds the first runtime, so it is being replaced, not destroyed,
    // that makes the handles stale. Calls through them throw and are not passed on to the new
    // runtime.
    DesktopJavaRuntime::Install();
    EXPECT_FALSE(cls.IsValid());
    EXPECT_FALSE(object.IsValid());
    EXPECT_THROW(cls.CallStatic("x"), JavaException);
    EXPECT_THROW(object.Call("x"), JavaException);
}

TEST_F(JavaBridgeTest, ProxyDeliversCallsByNameAndArgumentTypes) {
    auto listener = std::make_shared<CompleteListener>();
    listener->Invoke("onComplete", {true, std::int32_t{-3}, "done"});
    listener->Invoke("onComplete", {false, std::int32_t{0}, JavaValue()});
    EXPECT_EQ(listener->completions, (std::vector<std::string>{"1/-3/done", "0/0/null"}));

    JavaObject a = runtime->NewObject("java.io.File");
    listener->Invoke("onPick", {a, JavaValue()});
    listener->Invoke("onPick", {"p.png", "s.png"});
    listener->Invoke("onPick", {JavaValue(), JavaValue()});  // both overloads fit; the first registered wins
    // In the last entry the first argument is a null object, whose ClassName is empty, and the
    // second is printed as null by the callback's own check, giving "objects:,null".
    EXPECT_EQ(listener->picks, (std::vector<std::string>{"objects:java.io.File,null", "texts:p.png,s.png", "objects:,null"}));

    EXPECT_THROW(listener->Invoke("onComplete", {true}), JavaException);                        // arity
    EXPECT_THROW(listener->Invoke("onComplete", {true, std::int64_t{1}, "x"}), JavaException);  // long for int
    EXPECT_THROW(listener->Invoke("onMissing", {}), JavaException);
    // The refused calls never reached OnComplete: the count is still the two from the start of the
    // test.
    EXPECT_EQ(listener->completions.size(), 2u);
}

TEST_F(JavaBridgeTest, FakeCallsAProxyBackFromItsOwnThread) {
    auto fake = std::make_shared<FakeJavaClass>("com.example.Recorder");
    std::shared_ptr<JavaProxy> registered;
    // The callback writes to a local by reference, so the fake must not be called again once this
    // test body has ended.
    fake->OnStatic("setListener", [&](const JavaArgs& args) {
        registered = args[0].As<std::shared_ptr<JavaProxy>>();
        return JavaValue();
    });
    runtime->RegisterClass(fake);
    auto listener = std::make_shared<CompleteListener>();
    JavaClass("com.example.Recorder").CallStatic("setListener", listener);
    // The proxy travels through the call as the same shared object, not a copy, so what is invoked
    // on it shows up in the listener.
    ASSERT_EQ(registered, listener);
    EXPECT_EQ(runtime->CallsTo("setListener")[0].args[0].Type(), JavaType::Proxy);

    std::thread java([&] { registered->Invoke("onComplete", {true, std::int32_t{0}, "ok"}); });
    // The listener's vectors have no lock. Joining first makes the other thread's write complete
    // and visible before the comparison reads it.
    java.join();
    EXPECT_EQ(listener->completions, (std::vector<std::string>{"1/0/ok"}));
}
