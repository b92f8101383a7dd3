#pragma once
// A stepped engine with the GUI pass, fixed device facts and a 1280 x 720 screen; a probe
// component whose OnGUI runs a test's drawing; and a silenced log.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/gui/GUIPass.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Profiler.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/core/Time.h"
#include "support/GuiInput.h"

namespace DiagTest {

class GuiProbe : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(GuiProbe, Zemble::ScriptBehaviour)
public:
    std::function<void()> draw;

protected:
    void OnGUI() override {
        if (draw) draw();
    }
};

inline Zemble::DeviceFacts FixedFacts() {
    Zemble::DeviceFacts f;
    f.processorType = "Test CPU";
    f.processorCount = 8;
    f.graphicsDeviceName = "Test GPU";
    f.graphicsDeviceVersion = "GLES 3.2";
    f.graphicsShaderLevel = 45;
    f.systemMemorySize = 7800;
    f.graphicsMemorySize = 2048;
    f.systemLanguage = Zemble::SystemLanguage::ChineseSimplified;
    return f;
}

struct Fixture : ::testing::Test {
    Zemble::FrameStepper frames;
    bool debugBuild = true;
    void SetUp() override {
        debugBuild = Zemble::Debug::isDebugBuild();
        // The overlay and its log run in development builds only; a test of a release build
        // clears this itself.
        Zemble::Debug::SetDebugBuild(true);
        Zemble::Debug::SetConsoleEnabled(false);
        Zemble::Screen::Reset();
        Zemble::Screen::SetDpi(96.5f);
        Zemble::SystemInfo::SetFacts(FixedFacts());
        Zemble::Time::SetMaximumDeltaTime(10.0f);
        Zemble::GUIPass::Install();
    }
    void TearDown() override {
        Zemble::Screen::Reset();
        Zemble::SystemInfo::Reset();
        Zemble::Profiler::SetScriptHeapSource({});
        Zemble::Debug::SetDebugBuild(debugBuild);
        Zemble::Debug::SetConsoleEnabled(true);
    }
    GuiProbe* Probe(std::function<void()> draw) {
        auto* probe = Zemble::GameObject::Create("Probe")->AddComponent<GuiProbe>();
        probe->draw = std::move(draw);
        return probe;
    }
};

} // namespace DiagTest
