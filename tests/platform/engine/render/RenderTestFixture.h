#pragma once
// A fresh engine, an empty frame log, a reset device and globals, and the error log.
#include <gtest/gtest.h>

#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/GraphicsDevice.h"
#include "support/EngineTestSupport.h"

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Zemble::GraphicsDevice::current().Reset();
        Zemble::Shader::ResetGlobals();
        Zemble::FrameLog::instance().SetEnabled(true);
        Zemble::FrameLog::instance().Clear();
    }
    void TearDown() override {
        Zemble::GraphicsDevice::current().Reset();
        Zemble::FrameLog::instance().Clear();
    }
    // Frame log text for failure messages.
    static std::string Dump() { return Zemble::FrameLog::instance().Dump(); }

    Zemble::FrameStepper frames;
    EngineTests::LogCapture log;
};
