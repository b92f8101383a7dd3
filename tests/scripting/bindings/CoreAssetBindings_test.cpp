// The scheduler, audio and asset bindings run from Lua against the real host classes.
#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "BindingsFixture.h"
#include "framework/assets/InstantiateQueue.h"
#include "framework/assets/TexturePool.h"
#include "framework/core/AudioItem.h"
#include "framework/core/AudioSourcePool.h"
#include "framework/core/AudioSubItem.h"
#include "framework/core/LogSystem.h"
#include "framework/core/LogZemble.h"
#include "framework/core/Scheduler.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace BindingsTest {
namespace {

using ::testing::HasSubstr;

// Exercises scheduling, audio playback, asset ids, texture pooling and instantiation from Lua
// while the real host classes do the work. Scripts leave marks in Lua globals, the frame stepper
// advances the clock, and the tests then read those globals or the C++ objects. The scheduler and
// the global instantiate queue outlive a single test, so teardown clears them along with the log
// appender that setup added. Log captures stand in for return values where the host reports a
// problem by logging it.
class CoreAssetBindings : public BindingsFixture {
protected:
    void SetUp() override {
        BindingsFixture::SetUp();
        Takrel::LogSystem::AddAppender(appender);
        // The scheduler has to exist before a script queues anything; a failed assertion here ends
        // setup with a clear cause.
        ASSERT_NE(Takrel::Scheduler::Instance(), nullptr);
        // One frame runs after the clock jump, so the jump is already used up and the delays in
        // the tests are measured from a settled time.
        frames.AdvanceClock(10.0);
        frames.Step();
    }
    void TearDown() override {
        // Queued callbacks can hold Lua functions, so they are dropped before the base fixture
        // tears down. The appender goes last and still receives what is logged during that
        // teardown.
        Takrel::Scheduler::Clear();
        Takrel::InstantiateQueue::SetGlobal(nullptr);
        BindingsFixture::TearDown();
        Takrel::LogSystem::RemoveAppender(appender);
    }
    // Gives a global as text: "nil" when unset, the text of a string or number, and "?" for other
    // types such as tables or booleans. The text is copied before the pop, because Lua owns the
    // pointer and may free it once the value leaves the stack.
    std::string Global(const char* name) {
        lua_getglobal(L(), name);
        std::string text = lua_isnil(L(), -1) ? "nil" : (lua_tostring(L(), -1) ? lua_tostring(L(), -1) : "?");
        lua_pop(L(), 1);
        return text;
    }
    Zemble::FrameStepper frames;
    // Kept as a member because the same pointer that was added must be handed over again for
    // removal.
    std::shared_ptr<Takrel::LogZemble> appender = std::make_shared<Takrel::LogZemble>();
};

TEST_F(CoreAssetBindings, DelayByCountAndTime) {
    ASSERT_EQ(Run("trace = '' Scheduler.Delay(function() trace = trace .. 'n' end)"
                  " Scheduler.Delay(function() trace = trace .. 't' end, 0.5)"),
              "");
    // Without a time the callback is due on the next frame. That frame lasts 0.1 s, short of the
    // 0.5 s the second callback waits for, so only 'n' is recorded.
    frames.Step(1, 0.1);
    EXPECT_EQ(Global("trace"), "n");
    frames.StepSeconds(0.5, 0.1);
    EXPECT_EQ(Global("trace"), "nt");
    // A number as text reads as a number; other text is an argument error.
    EXPECT_EQ(Eval("Scheduler.Delay(function() end, '0.25')"), "nil");
    // The message comes from the argument check, so a bad delay is refused at the call and not
    // later when the task would be due.
    EXPECT_THAT(Eval("Scheduler.Delay(function() end, 'x')"), HasSubstr("number expected, got string"));
}

// A delegate made by its constructor goes wherever a callback of its signature is taken.
TEST_F(CoreAssetBindings, ConstructedDelegatesAreTakenAsCallbacks) {
    // Add wraps a closure in a delegate that appends one letter, so the trace shows which callback
    // ran and in what order.
    ASSERT_EQ(Run("trace = '' local function Add(c) return System.Action(function() trace = trace .. c end) end"
                  " Scheduler.PostTask(Add('p')) Scheduler.Delay(Add('n')) Scheduler.Delay(Add('t'), 0.5)"
                  " UtilGrent.WatchFunRunTime(Add('w')) UtilGrent.WatchFunRunTime(Add('x'), 1)"),
              "");
    // WatchFunRunTime calls its delegate at once, with or without the second argument. Its letters
    // come first although the script queued the other three before it.
    EXPECT_EQ(Global("trace"), "wx");
    frames.Step(1, 0.1);
    frames.StepSeconds(0.5, 0.1);
    // The posted task runs ahead of the one-frame delay, and the half-second delay comes last.
    EXPECT_EQ(Global("trace"), "wxpnt");
    // A delegate of another signature is still refused.
    EXPECT_THAT(Eval("Scheduler.PostTask(System.Action_int(function() end))"), HasSubstr("Specified cast is not valid."));
}

TEST_F(CoreAssetBindings, DelayOfNilIsLoggedAtItsTurnAndTheOthersRun) {
    LogCapture log;
    // Run reports no error, so Delay accepts the nil. The failure belongs to the frame in which
    // the callback is due, and it must not keep the later entry from running.
    ASSERT_EQ(Run("ran = 'no' Scheduler.Delay(nil) Scheduler.Delay(function() ran = 'yes' end)"), "");
    frames.Step();
    EXPECT_EQ(Global("ran"), "yes");
    EXPECT_EQ(log.Count("Object reference not set to an instance of an object"), 1);
}

TEST_F(CoreAssetBindings, FrameListenersAndRoutines) {
    // The handle is kept in a global because removal needs it in a separate script further down.
    ASSERT_EQ(Run("calls = 0 handle = Scheduler.AddFrameListener(function() calls = calls + 1 end)"), "");
    frames.Step(3);
    EXPECT_EQ(Global("calls"), "3");
    ASSERT_EQ(Run("Scheduler.RemoveFrameListener(handle)"), "");
    // The count stays at 3 over two more frames, which shows that the removal took effect.
    frames.Step(2);
    EXPECT_EQ(Global("calls"), "3");
    // A handle is good for one removal; using it a second time is an error and not a silent no-op.
    EXPECT_THAT(Eval("Scheduler.RemoveFrameListener(handle)"), HasSubstr("error: "));
    // A routine over a wait object that is over at once, stopped again without harm.
    EXPECT_EQ(Eval("Scheduler.StopShcCoroutine(Scheduler.RunCoroutine(nil))"), "nil");
}

TEST_F(CoreAssetBindings, AnEmptyItemPlaysTheDummyController) {
    auto* root = Zemble::GameObject::Create("Using");
    auto* cache = Zemble::GameObject::Create("Cache");
    ZLua::StackTraits<Zemble::Transform*>::Push(L(), root->transform());
    lua_setglobal(L(), "usingRoot");
    ZLua::StackTraits<Zemble::Transform*>::Push(L(), cache->transform());
    lua_setglobal(L(), "cacheRoot");
    // An item without sub-items has nothing to play, yet Play still returns a controller, so
    // scripts can call its methods without a nil check.
    ASSERT_EQ(Run("item = AudioItem.New() pool = AudioSourcePool.New(usingRoot, cacheRoot) c = item:Play(pool)"), "");
    EXPECT_EQ(Eval("c:WaitFinish()"), "nil");
    EXPECT_EQ(Eval("c.IsPlaying"), "false");
    EXPECT_EQ(Eval("c.LeftTime"), "0");
    // Equal metatables show that both calls return objects of the same bound class.
    EXPECT_EQ(Eval("getmetatable(c) == getmetatable(item:Play(pool))"), "true");
    EXPECT_EQ(Eval("c.ToString"), "nil");  // the dummy has no ToString of its own
    // The three calls return nil, so each "or" moves on to the next and all of them run. The
    // expression ends with item.Delay, which supplies the 0.
    EXPECT_EQ(Eval("c:SetPosition(Vector3.New(1, 2, 3)) or c:Stop() or c:FinshAudio() or item.Delay"), "0");
    EXPECT_EQ(Eval("item:IsValid()"), "true");

    // A real item plays its own controller class, and its wait object is an iterator.
    auto* item = Takrel::AudioItem::New("beep");
    Takrel::AudioSubItem sub;
    sub.audioClip = Zemble::AudioClip::Create("c0", 1000, 1, 1000);
    item->subItems.push_back(sub);
    ZLua::StackTraits<Takrel::AudioItem*>::Push(L(), item);
    lua_setglobal(L(), "beep");
    // The sub-item is pushed as a value, while the item above is pushed as a pointer. The
    // constructors tried below need both forms.
    ZLua::StackTraits<Takrel::AudioSubItem>::Push(L(), sub);
    lua_setglobal(L(), "sub");
    ASSERT_EQ(Run("s = beep:Play(pool) s:Play()"), "");
    EXPECT_EQ(Eval("s:ToString()"), "beep");
    EXPECT_EQ(Eval("s.IsPlaying"), "true");
    // Building the controller directly gives a known class to compare with, so this pins down
    // which one Play chose.
    EXPECT_EQ(Eval("getmetatable(s) == getmetatable(AudioSingleController.New(pool, beep, sub, nil))"), "true");
    // A plain Lua table is accepted where the constructor takes a list of sub-items, and the
    // controller's text is the name of its item.
    EXPECT_EQ(Eval("AudioSequenceController.New(beep, pool, nil, {sub}):ToString()"), "beep");
    EXPECT_EQ(Eval("Scheduler.RunCoroutine(s:WaitFinish()) ~= nil"), "true");
    ASSERT_EQ(Run("s:FinshAudio()"), "");
}

TEST_F(CoreAssetBindings, AssetIDIsAValueWithWriteBack) {
    // A default-built id reads nil for its bundle name and still counts as empty.
    EXPECT_EQ(Eval("AssetID.New().BundleName"), "nil");
    EXPECT_EQ(Eval("AssetID.New().IsEmpty"), "true");
    EXPECT_EQ(Eval("AssetID.Empty.BundleName == ''"), "true");
    EXPECT_EQ(Eval("AssetID.Empty.IsEmpty"), "true");
    // Reading AssetID.Empty gives the script a copy. The two writes must stay in e, and the later
    // checks confirm from Lua and from C++ that the shared value is unchanged.
    ASSERT_EQ(Run("e = AssetID.Empty e.BundleName = 'ui' e.AssetName = 'icon'"), "");
    EXPECT_EQ(Eval("e:ToString()"), "ui: icon");
    EXPECT_EQ(Eval("e.IsEmpty"), "false");
    EXPECT_EQ(Eval("AssetID.Empty.BundleName == ''"), "true");
    EXPECT_TRUE(Takrel::AssetID::Empty.BundleName().empty());
    // The split is at the first colon: 'a:b:c' gives bundle 'a' and asset 'b:c'. Text without a
    // colon is an error.
    EXPECT_EQ(Eval("AssetID.Parse('a:b:c').AssetName"), "b:c");
    EXPECT_EQ(Eval("AssetID.Parse('a:b'):Equals(AssetID.New('a', 'b'))"), "true");
    // Equal ids must give equal hashes, or they could not be used as keys in a hashed container.
    EXPECT_EQ(Eval("AssetID.Parse('a:b'):GetHashCode() == AssetID.New('a', 'b'):GetHashCode()"), "true");
    EXPECT_THAT(Eval("AssetID.Parse('ab')"), HasSubstr("Can not parse AssetID."));
    EXPECT_EQ(Eval("AssetID.New('a', 'b'):GetAssetPath()"), "");
}

TEST_F(CoreAssetBindings, TexturePoolInstanceAndSingletonHolder) {
    LogCapture log;
    EXPECT_EQ(Eval("TexturePool.Instance == Takrel.Singleton_Takrel_TexturePool.Instance"), "true");
    // rawequal skips the equality metamethod, so this holds only if both reads return the very
    // same Lua object.
    EXPECT_EQ(Eval("rawequal(TexturePool.Instance, TexturePool.Instance)"), "true");
    EXPECT_EQ(Eval("TexturePool.Instance ~= TexturePool.New()"), "true");
    EXPECT_EQ(Eval("Takrel.Singleton_Takrel_TexturePool.New() ~= nil"), "true");
    ASSERT_EQ(Run("TexturePool.Instance.DefaultReleaseAfterFree = 4.5"), "");
    EXPECT_FLOAT_EQ(Takrel::TexturePool::Instance().DefaultReleaseAfterFree(), 4.5f);
    EXPECT_EQ(Eval("TexturePool.Instance.DefaultReleaseAfterFree"), "4.5");
    // Freeing a nil texture on a live pool is logged and not raised. A nil pool, by contrast, is
    // an error, as the next test shows.
    ASSERT_EQ(Run("TexturePool.Instance:Free(nil)"), "");
    EXPECT_EQ(log.Count("Try to free a null Texture."), 1);
    // A nil from the whole chain means each of the three calls ran and returned nothing. The 2.9
    // is accepted for the count without an error.
    EXPECT_EQ(Eval("TexturePool.Instance:SetMaxLoadingCount(2.9) or TexturePool.Instance:ClearAllUnused() or TexturePool.Instance:Clear()"),
              "nil");
}

// The pool's members are free functions over the pool: a dot call, a nil pool or nil through
// any of them is the null-reference error, as for members (it crashed through the pointer).
// The same for a destroyed component's members reached that way, and static members stay static.
TEST_F(CoreAssetBindings, NilOrDestroyedObjectsThroughFreeFunctionBridgesAreNullReferenceErrors) {
    const std::string kNull = "error: Object reference not set to an instance of an object";
    // Two components are prepared: events stays alive, and gone loses its game object, so the same
    // method can be tried on both.
    ASSERT_EQ(Run("Object = Zemble.Object go = Zemble.GameObject.New('table') events = go:AddComponent('UIEventTable') "
                  "gone = Zemble.GameObject.New('gone'):AddComponent('UIEventTable') Object.DestroyImmediate(gone.gameObject)"),
              "");
    // With no argument the count is wrong; with an explicit nil the count fits and the object
    // check fails. A nil pool is reported even when the texture is nil too. In the range errors
    // the pool is argument 1, so the number is 2, and 2^31 is one past the largest int. Destroy
    // and DestroyImmediate have no object of their own, so nil is an ordinary argument there.
    const struct {
        const char* expression;
        std::string expected;
    } cases[] = {
        {"TexturePool.ClearAllUnused()", "error: no overload for method takes '0' arguments"},
        {"TexturePool.ClearAllUnused(nil)", kNull},
        {"TexturePool.Clear(nil)", kNull},
        {"TexturePool.SetMaxLoadingCount(nil, 3)", kNull},
        {"TexturePool.Free(nil, nil)", kNull},
        {"TexturePool.Free(nil, nil, true)", kNull},
        {"TexturePool.Load(nil, AssetID.New('a', 'b'), function() end)", kNull},
        {"(function() local pool = nil; return TexturePool.Load(pool, AssetID.New('a', 'b'), nil, true) end)()", kNull},
        {"TexturePool.Instance:SetMaxLoadingCount(0/0)",
         "error: bad argument #2 to 'SetMaxLoadingCount' (number in -2147483648..2147483647 expected, got nan)"},
        {"TexturePool.Instance:SetMaxLoadingCount(2^31)",
         "error: bad argument #2 to 'SetMaxLoadingCount' (number in -2147483648..2147483647 expected, got 2147483648)"},
        {"events:ClearEvent('x')", "nil"},
        {"UIEventTable.ClearEvent(nil, 'x')", kNull},
        {"gone:ClearEvent('x')", kNull},
        {"gone:ListenEvent('x', function() end)", kNull},
        {"Object.Destroy(nil)", "nil"},
        {"Object.DestroyImmediate(nil)", "nil"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
}

TEST_F(CoreAssetBindings, InstantiateQueueAndBundleSizes) {
    EXPECT_EQ(Eval("InstantiateQueue.Global"), "nil");
    // The count is an integer, so 2.7 is stored as 2, and both the Lua read and the C++ getter
    // must agree on it.
    ASSERT_EQ(Run("q = InstantiateQueue.New() q.InstantiateCountPerFrame = 2.7 InstantiateQueue.Global = q"), "");
    EXPECT_EQ(Eval("q.InstantiateCountPerFrame"), "2");
    EXPECT_EQ(Eval("InstantiateQueue.Global == q"), "true");
    // Stops the test here if the queue is missing, since the next line dereferences it.
    ASSERT_NE(Takrel::InstantiateQueue::Global(), nullptr);
    EXPECT_EQ(Takrel::InstantiateQueue::Global()->InstantiateCountPerFrame(), 2);
    // Assigning nil clears the global queue, seen from C++ as a null pointer.
    ASSERT_EQ(Run("InstantiateQueue.Global = nil"), "");
    EXPECT_EQ(Takrel::InstantiateQueue::Global(), nullptr);
    // An unknown bundle name gives size 0 and no error.
    EXPECT_EQ(Eval("AssetBundleFileInfo.New():GetSize('nothing')"), "0");
}

} // namespace
} // namespace BindingsTest
