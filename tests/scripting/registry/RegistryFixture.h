#pragma once
// A real Lua state with the layer started and the delegate factory registered, a log capture,
// and helpers to run test scripts in it.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"
#include "support/LogCapture.h"
#include "support/LuaFixture.h"
#include "scripting/registry/DelegateFactory.h"

namespace RegistryTest {

using testsupport::LogCapture;

class RegistryFixture : public ZLuaTest::LuaFixture {
protected:
    void SetUp() override {
        ZLuaTest::LuaFixture::SetUp();
        Takrel::DelegateFactory::Init();
    }
};

} // namespace RegistryTest
