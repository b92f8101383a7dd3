// The developer-tool bindings from Lua against the real manager, frame-rate sampler, frame-rate
// text and memory query.
#include <gmock/gmock.h>

#include <string>

#include "BindingsFixture.h"
#include "devtools/FPSSampler.h"
#include "devtools/RuntimeGUIMgr.h"
#include "devtools/ShowFPS.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/Text.h"

namespace BindingsTest {
namespace {

using ::testing::HasSubstr;

// Drives the developer-tool classes from Lua chunks and then checks the result on the C++ side, or
// the other way round. Run gives back the error text of a chunk, or an empty string when it
// succeeds; Eval gives the value of an expression as text. Globals set by one chunk stay for the
// later ones in the same test, so the order of the lines matters. The manager, the debug flag and
// the frame-rate switch are process-wide, so SetUp and TearDown put them back.
class DeveloperToolBindings : public BindingsFixture {
protected:
    void SetUp() override {
        BindingsFixture::SetUp();
        RuntimeGUIMgr::ResetForTests();
        Zemble::Debug::SetDebugBuild(true);
    }
    void TearDown() override {
        // The switch is static and would stay on for the next test. It is turned off before the
        // base TearDown, while Run can still be used.
        Run("ShowFPS.SetSwich('false')");
        BindingsFixture::TearDown();
        RuntimeGUIMgr::ResetForTests();
    }
    Zemble::FrameStepper frames;
};

TEST_F(DeveloperToolBindings, TheProcessWideManagerAndASecondOne) {
    EXPECT_EQ(Eval("Takrel.Singleton_RuntimeGUIMgr.Instance == Takrel.Singleton_RuntimeGUIMgr.Instance"), "true");
    EXPECT_EQ(Run("mine = RuntimeGUIMgr.New()"), "");
    EXPECT_EQ(Eval("mine == Takrel.Singleton_RuntimeGUIMgr.Instance"), "false");
    EXPECT_EQ(Eval("mine:IsGUIOpening()"), "false");

    // Opening stays open; a second open changes nothing; the other manager stays closed.
    EXPECT_EQ(Run("local m = Takrel.Singleton_RuntimeGUIMgr.Instance m:ForceOpenGUI() m:ForceOpenGUI()"), "");
    // Lua opened the manager, C++ sees it open: both sides reach the same object.
    EXPECT_TRUE(RuntimeGUIMgr::Instance().IsGUIOpening());
    EXPECT_EQ(Eval("Takrel.Singleton_RuntimeGUIMgr.Instance:IsGUIOpening()"), "true");
    EXPECT_EQ(Eval("mine:IsGUIOpening()"), "false");

    // The windows are objects scripts can hold; the data path is under the streaming folder.
    EXPECT_EQ(Eval("type(mine:GetDebugGUI()) ~= 'nil' and type(mine:GetGUIBlock()) ~= 'nil' and "
                   "type(mine:GetDebugGuiIcon()) ~= 'nil'"),
              "true");
    EXPECT_THAT(Eval("mine:GetDataPath()"), HasSubstr("/../../../../Assets"));
    EXPECT_EQ(Eval("mine:GetGameSpeed()"), std::to_string(RuntimeGUIMgr::Instance().GetGameSpeed()));
}

TEST_F(DeveloperToolBindings, LoadObjectCallbackAndErrors) {
    // Nothing set: nothing happens; then the callback gets the three arguments; nil removes it.
    EXPECT_EQ(Run("m = RuntimeGUIMgr.New() m:OnLoadObject('a', 'b', nil)"), "");
    EXPECT_EQ(Run("m:SetLoadObjectCallback(function(b, a, o) seen = b .. '/' .. a .. '/' .. tostring(o == nil) end)"), "");
    auto* go = Zemble::GameObject::Create("Loaded");
    SetGlobal("loaded", go);
    EXPECT_EQ(Run("m:OnLoadObject('bundle', 'asset', loaded)"), "");
    EXPECT_EQ(Eval("seen"), "bundle/asset/false");
    // seen is cleared first, so a callback that was still attached would show up as 'x/y/true'.
    EXPECT_EQ(Run("seen = nil m:SetLoadObjectCallback(nil) m:OnLoadObject('x', 'y', nil)"), "");
    EXPECT_EQ(Eval("seen"), "nil");

    struct Case {
        const char* code;
        const char* error;
    };
    // The counts in the texts include the object of a colon call: m:IsGUIOpening(1) passes two
    // arguments, while the static ProfilerTools.GetUsedMemory(1) passes one.
    const Case cases[] = {
        {"RuntimeGUIMgr.New(1)", "invalid arguments to ctor method: RuntimeGUIMgr.New"},
        {"Takrel.Singleton_RuntimeGUIMgr.New(1)", "invalid arguments to ctor method: Takrel.Singleton<RuntimeGUIMgr>.New"},
        {"ProfilerTools.New(1)", "invalid arguments to ctor method: ProfilerTools.New"},
        {"RuntimeGUIMgr.TryOpenLuaProfiler(nil)", "Object reference not set to an instance of an object"},
        {"RuntimeGUIMgr.GetDebugGUI(nil)", "Object reference not set to an instance of an object"},
        {"m:IsGUIOpening(1)", "no overload for method takes '2' arguments"},
        {"ProfilerTools.GetUsedMemory(1)", "no overload for method takes '1' arguments"},
    };
    for (const Case& c : cases) EXPECT_THAT(Run(c.code), HasSubstr(c.error)) << c.code;
    EXPECT_EQ(Eval("ProfilerTools.GetUsedMemory()"), "0");
}

TEST_F(DeveloperToolBindings, SamplerEventAndFrameRateText) {
    auto* go = Zemble::GameObject::Create("Fps");
    auto* sampler = go->AddComponent<FPSSampler>();
    SetGlobal("sampler", sampler);
    // Lua has no +=, so a handler is added by reading the event, adding the function and writing
    // the result back. A bare function written to the event is refused further down.
    EXPECT_EQ(Run("rates = {} sampler.FPSEvent = sampler.FPSEvent + function(r) rates[#rates + 1] = r end"), "");
    // The threshold is formatted to one decimal because 0.1 held as a float would print with extra
    // digits in Lua.
    EXPECT_EQ(Eval("sampler.SamplePeriod .. ' ' .. string.format('%.1f', sampler.ThresholdDeltaTime)"), "5 0.1");
    // 251 frames of 0.02 s make 5.02 s, just past the 5 s sample period, so exactly one rate of 50
    // is reported.
    frames.Step(251, 1.0 / 50);
    EXPECT_EQ(Eval("#rates .. ':' .. tostring(rates[1])"), "1:50");
    EXPECT_THAT(Run("sampler.FPSEvent = function() end"),
                HasSubstr("The event 'FPSSampler.FPSEvent' can only appear on the left hand side of += or -= when used outside of the type 'FPSSampler'"));
    EXPECT_THAT(Run("FPSSampler.SamplePeriod = 1"), HasSubstr("attempt to index SamplePeriod on a nil value"));

    // The switch: exactly "true" turns it on.
    auto* show = go->AddComponent<ShowFPS>();
    auto* text = Zemble::GameObject::Create("Label")->AddComponent<Zemble::UI::Text>();
    SetGlobal("show", show);
    SetGlobal("label", text);
    EXPECT_EQ(Run("show.text = label show.fpsMeasuringDelta = 0.5"), "");
    EXPECT_EQ(show->text.get(), text);
    EXPECT_FLOAT_EQ(show->fpsMeasuringDelta, 0.5f);
    Zemble::Debug::SetDebugBuild(false);
    for (const char* off : {"'TRUE'", "nil", "'false'"}) {
        EXPECT_EQ(Run(std::string("ShowFPS.SetSwich(") + off + ")"), "");
        EXPECT_FALSE(ShowFPS::showSwitch()) << off;
    }
    EXPECT_EQ(Run("ShowFPS.SetSwich('true')"), "");
    EXPECT_TRUE(ShowFPS::showSwitch());
    // 30 frames of 1/32 s make about 0.94 s, longer than the 0.5 s measuring span. 1/32 is exact
    // in binary, and the space after 32 in the expected text rules out longer numbers.
    frames.Step(30, 1.0 / 32);
    EXPECT_THAT(text->text(), HasSubstr("fps:32 "));
    EXPECT_EQ(Eval("show.text == label"), "true");
    EXPECT_EQ(Run("show.text = nil"), "");
    EXPECT_EQ(show->text.get(), nullptr);
}

} // namespace
} // namespace BindingsTest
